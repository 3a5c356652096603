#include "core/Dates.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace tolva {
namespace {

constexpr qint64 referenceEpochMs = 978'307'200'000;
constexpr double maxReferenceSeconds = 1e12;

} // namespace

double Dates::referenceSeconds(const QDateTime& date) {
    return static_cast<double>(date.toMSecsSinceEpoch() - referenceEpochMs) / 1000;
}

std::optional<QDateTime> Dates::fromReferenceSeconds(double seconds) {
    if (!(std::abs(seconds) < maxReferenceSeconds))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(referenceEpochMs + std::llround(seconds * 1000), Qt::UTC);
}

QString Dates::isoText(const QDateTime& date) {
    return date.toUTC().toString(Qt::ISODateWithMs);
}

std::optional<QDateTime> Dates::parseIso(const QString& text) {
    static const QRegularExpression form{R"(\A\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?(Z|[+-]\d\d:\d\d)\z)"};
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const auto date = QDateTime::fromString(text, Qt::ISODateWithMs);
    return date.isValid() ? std::optional{date.toUTC()} : std::nullopt;
}

QString Dates::relativeText(const QDateTime& date, const QDateTime& now) {
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    QString day;
    switch (now.toLocalTime().date().daysTo(local.date())) {
    case -1: day = "Yesterday"; break;
    case 0: day = "Today"; break;
    case 1: day = "Tomorrow"; break;
    default: day = locale.toString(local.date(), "MMM d, yyyy");
    }
    // The C locale's short form has seconds.
    return day + " at " + locale.toString(local.time(), locale.timeFormat(QLocale::ShortFormat).remove(":ss"));
}

QString Dates::agoText(const QDateTime& date, const QDateTime& now) {
    using namespace std::chrono;
    constexpr std::pair<seconds, const char*> units[] = {
        {years{1}, "year"}, {months{1}, "month"},   {weeks{1}, "week"},     {days{1}, "day"},
        {hours{1}, "hour"}, {minutes{1}, "minute"}, {seconds{1}, "second"},
    };
    const seconds distance{std::abs(date.secsTo(now))};
    for (const auto& [length, name] : units) {
        if (const auto count = distance / length; count > 0) {
            const QString amount = QString{"%1 %2%3"}.arg(count).arg(name, count == 1 ? "" : "s");
            return date < now ? amount + " ago" : "in " + amount;
        }
    }
    return "just now";
}

QString Dates::clockText(std::chrono::seconds duration) {
    const qint64 seconds = std::max<qint64>(duration.count(), 0);
    return QString{"%1:%2"}.arg(seconds / 60).arg(seconds % 60, 2, 10, QChar{'0'});
}

} // namespace tolva
