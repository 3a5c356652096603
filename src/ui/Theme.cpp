#include "ui/Theme.h"

#include "ui/DesignTokens.h"
#include "ui/TolvaStyle.h"

#include <QApplication>
#include <QHash>
#include <QToolTip>
#include <QWidget>

namespace tolva {
namespace {

/// The views that `force` keeps in one appearance. Every colour that is painted looks its view's ancestors up here,
/// which a property by name would make a search through each one's meta-object.
QHash<const QWidget*, bool>& forcedViews() {
    static QHash<const QWidget*, bool> views;
    return views;
}

constexpr std::pair<QPalette::ColorRole, Color> paletteColors[] = {
    {QPalette::Window, DesignTokens::windowBackground},
    {QPalette::WindowText, DesignTokens::textPrimary},
    {QPalette::Base, DesignTokens::cardBackground},
    {QPalette::AlternateBase, DesignTokens::secondaryBackground},
    {QPalette::Text, DesignTokens::textPrimary},
    {QPalette::PlaceholderText, Color::primary.opacity(0.38)},
    {QPalette::Button, DesignTokens::cardBackground},
    {QPalette::ButtonText, DesignTokens::textPrimary},
    {QPalette::Highlight, Color::dynamic(0xBBD6F6, 0x35598A)},
    {QPalette::HighlightedText, DesignTokens::textPrimary},
    {QPalette::Link, DesignTokens::accent},
    {QPalette::LinkVisited, DesignTokens::accent},
    {QPalette::ToolTipBase, DesignTokens::cardBackground},
    {QPalette::ToolTipText, DesignTokens::textPrimary},
};

QPalette makePalette(bool dark) {
    const auto pick = [dark](Color color) { return dark ? color.dark() : color.light(); };
    QPalette palette(pick(DesignTokens::cardBackground), pick(DesignTokens::windowBackground));
    for (const auto& [role, color] : paletteColors)
        palette.setColor(role, pick(color));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, pick(DesignTokens::textTertiary));
    return palette;
}

} // namespace

Theme& Theme::shared() {
    static Theme theme;
    return theme;
}

void Theme::apply(bool dark) {
    if (m_isInstalled && dark == m_isDark)
        return;
    m_isDark = dark;
    if (!std::exchange(m_isInstalled, true)) {
        QApplication::setStyle(new TolvaStyle);
        QApplication::setFont(DesignTokens::bodyFont);
    }
    const QPalette palette = makePalette(dark);
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    emit changed();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->update();
}

bool Theme::isDark(const QWidget* widget) {
    const QHash<const QWidget*, bool>& forced = forcedViews();
    for (; widget && !forced.isEmpty(); widget = widget->parentWidget()) {
        if (const auto found = forced.constFind(widget); found != forced.cend())
            return *found;
    }
    return shared().m_isDark;
}

void Theme::force(QWidget* widget, bool dark) {
    if (!forcedViews().contains(widget))
        QObject::connect(widget, &QObject::destroyed, [widget] { forcedViews().remove(widget); });
    forcedViews().insert(widget, dark);
    widget->setPalette(makePalette(dark));
    widget->update();
}

} // namespace tolva
