#pragma once

#include "core/Json.h"

#include <QDateTime>

#include <chrono>
#include <optional>

/// The forms in which dates are stored, sent and shown. Both stored forms hold only the years 1 to 9999 in UTC.
namespace tolva::Dates {

/// Seconds since 2001-01-01 UTC, the form of the chat and history data.
double referenceSeconds(const QDateTime& date);
std::optional<QDateTime> fromReferenceSeconds(double seconds);

/// "2026-01-31T09:05:00.250Z", the form on the wire and in the sync ledger.
QString isoText(const QDateTime& date);

/// Accepts only an RFC 3339 date and time, with or without fractional seconds.
std::optional<QDateTime> parseIso(const QString& text);

/// "9:05 AM", "Jan 31, 2026" and "Jan 31, 2026 at 9:05 AM", in local time.
QString timeText(const QDateTime& date);
QString dayText(const QDateTime& date);
QString dayAndTimeText(const QDateTime& date);

/// "Today at 9:05 AM", "Yesterday at 9:05 AM" or "Jan 31, 2026 at 9:05 AM", in local time.
QString relativeText(const QDateTime& date, const QDateTime& now = QDateTime::currentDateTime());

/// "5 seconds ago", "1 hour ago" or "in 2 days".
QString agoText(const QDateTime& date, const QDateTime& now = QDateTime::currentDateTime());

/// "5 sec. ago", "1 hr. ago" or "in 2 days".
QString shortAgoText(const QDateTime& date, const QDateTime& now = QDateTime::currentDateTime());

/// "0:07", "1:05" or "75:03". Less than nothing counts as nothing.
QString clockText(std::chrono::seconds duration);

} // namespace tolva::Dates

/// Stored records hold their dates as reference seconds.
template <>
struct tolva::JsonCoding<QDateTime> {
    static QJsonValue encode(const QDateTime& date) { return Dates::referenceSeconds(date); }
    static std::optional<QDateTime> decode(const QJsonValue& json) {
        return json.isDouble() ? Dates::fromReferenceSeconds(json.toDouble()) : std::nullopt;
    }
};
