#include "prompts/TemplateResolver.h"

#include "prompts/AIAction.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace tolva::TemplateResolver {
namespace {

/// "Dec 13, 2026". Qt knows only a short and a long style, so this is the long one abridged.
QString mediumDate(const QDate& date) {
    static const QRegularExpression weekday(R"(^dddd[^dMy']*|[,\s]*dddd)");
    const QLocale locale;
    return locale.toString(date, locale.dateFormat(QLocale::LongFormat).remove(weekday).replace("MMMM", "MMM"));
}

} // namespace

QString resolve(const QString& text, const Context& context) {
    const std::pair<QLatin1String, QString> placeholders[] = {
        {QLatin1String("{{selection}}"), context.selection},
        {QLatin1String("{{clipboard}}"), context.clipboard},
        {QLatin1String("{{date}}"), mediumDate(context.date.toLocalTime().date())},
        {selectedTextPlaceholder, context.selection},
    };

    QString result;
    for (QStringView rest = text; !rest.isEmpty();) {
        const auto found =
            std::ranges::find_if(placeholders, [rest](const auto& entry) { return rest.startsWith(entry.first); });
        if (found == std::end(placeholders)) {
            result += rest.front();
            rest = rest.sliced(1);
        } else {
            result += found->second;
            rest = rest.sliced(found->first.size());
        }
    }
    return result;
}

} // namespace tolva::TemplateResolver
