#pragma once

#include <QDateTime>
#include <QString>

/// Expands {{selection}}, {{clipboard}}, {{date}} and the older {selected_text} in a prompt's template.
namespace tolva::TemplateResolver {

/// What the placeholders stand for.
struct Context {
    QString selection{};
    QString clipboard{};
    QDateTime date = QDateTime::currentDateTime();
};

/// Placeholders inside the selection or the clipboard's text stay as they are.
QString resolve(const QString& text, const Context& context);

} // namespace tolva::TemplateResolver
