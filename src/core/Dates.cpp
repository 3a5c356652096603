#include "core/Dates.h"

#include "core/Text.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace tolva {
namespace {

constexpr qint64 referenceEpochMs = 978'307'200'000;
/// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.999Z.
constexpr qint64 firstMs = -62'135'596'800'000;
constexpr qint64 lastMs = 253'402'300'799'999;

struct Unit {
    std::chrono::seconds length;
    const char* name;
    const char* abbreviation;
};

constexpr Unit units[] = {
    {std::chrono::years{1}, "year", "yr."},      {std::chrono::months{1}, "month", "mo."},
    {std::chrono::weeks{1}, "week", "wk."},      {std::chrono::days{1}, "day", nullptr},
    {std::chrono::hours{1}, "hour", "hr."},      {std::chrono::minutes{1}, "minute", "min."},
    {std::chrono::seconds{1}, "second", "sec."},
};

QString distanceText(const QDateTime& date, const QDateTime& now, bool abbreviates) {
    const std::chrono::seconds distance{std::abs(date.secsTo(now))};
    for (const auto& [length, name, abbreviation] : units) {
        if (const auto count = distance / length; count > 0) {
            const QString amount =
                abbreviates && abbreviation ? QString::number(count) + ' ' + abbreviation : Text::counted(count, name);
            return date < now ? amount + " ago" : "in " + amount;
        }
    }
    return "just now";
}

/// Whether the ISO text of the date has a year of four digits, and so can be read again. No later or earlier date is
/// accepted in either form, since it may have to be written in the other.
bool isWritable(double msSinceEpoch) {
    return msSinceEpoch >= firstMs && msSinceEpoch <= lastMs;
}

} // namespace

double Dates::referenceSeconds(const QDateTime& date) {
    return static_cast<double>(date.toMSecsSinceEpoch() - referenceEpochMs) / 1000;
}

std::optional<QDateTime> Dates::fromReferenceSeconds(double seconds) {
    const double ms = referenceEpochMs + std::round(seconds * 1000);
    return isWritable(ms) ? std::optional{QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms), Qt::UTC)}
                          : std::nullopt;
}

QString Dates::isoText(const QDateTime& date) {
    return date.toUTC().toString(Qt::ISODateWithMs);
}

std::optional<QDateTime> Dates::parseIso(const QString& text) {
    static const QRegularExpression form{R"(\A\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?(Z|[+-]\d\d:\d\d)\z)"};
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const auto date = QDateTime::fromString(text, Qt::ISODateWithMs);
    return date.isValid() && isWritable(date.toMSecsSinceEpoch()) ? std::optional{date.toUTC()} : std::nullopt;
}

QString Dates::timeText(const QDateTime& date) {
    const QLocale locale;
    // The C locale's short form has seconds.
    return locale.toString(date.toLocalTime().time(), locale.timeFormat(QLocale::ShortFormat).remove(":ss"));
}

QString Dates::dayText(const QDateTime& date) {
    return QLocale{}.toString(date.toLocalTime().date(), "MMM d, yyyy");
}

QString Dates::dayAndTimeText(const QDateTime& date) {
    return dayText(date) + " at " + timeText(date);
}

QString Dates::relativeText(const QDateTime& date, const QDateTime& now) {
    switch (now.toLocalTime().date().daysTo(date.toLocalTime().date())) {
    case -1: return "Yesterday at " + timeText(date);
    case 0: return "Today at " + timeText(date);
    case 1: return "Tomorrow at " + timeText(date);
    default: return dayAndTimeText(date);
    }
}

QString Dates::agoText(const QDateTime& date, const QDateTime& now) {
    return distanceText(date, now, false);
}

QString Dates::shortAgoText(const QDateTime& date, const QDateTime& now) {
    return distanceText(date, now, true);
}

QString Dates::clockText(std::chrono::seconds duration) {
    const qint64 seconds = std::max<qint64>(duration.count(), 0);
    return QString{"%1:%2"}.arg(seconds / 60).arg(seconds % 60, 2, 10, QChar{'0'});
}

} // namespace tolva
