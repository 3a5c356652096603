#include "ui/TolvaStyle.h"

#include "platform/Shortcut.h"
#include "ui/DesignTokens.h"
#include "ui/Painter.h"
#include "ui/WindowGround.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyleOption>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr qreal menuRadius = 9;
constexpr qreal tooltipRadius = 6;
constexpr int menuPadding = 5;
constexpr int menuItemHeight = 26;
constexpr int menuSeparatorHeight = 9;
constexpr int menuItemPadding = 9;
constexpr int checkColumnWidth = 18;
constexpr QSize glyphSize{17, 17};
constexpr QSize thumbnailSize{42, 26};
constexpr int iconGap = 8;
constexpr int arrowColumnWidth = 16;
constexpr int scrollBarExtent = 11;

bool isTooltip(const QWidget* widget) {
    return widget->inherits("QTipLabel");
}

qreal cornerRadiusOf(const QWidget* window) {
    return isTooltip(window) ? tooltipRadius : menuRadius;
}

void drawPopupGround(QPainter& painter, const QWidget* window) {
    paintWindowGround(painter, window, roundedRect(window->rect(), cornerRadiusOf(window)), popupBackground);
    Brushwork(painter, window).strokeBorder(window->rect(), cornerRadiusOf(window), wash(0.18, 0.18));
}

/// An icon that is not square is a picture, and gets more room than a glyph.
QSize iconSizeOf(const QStyleOptionMenuItem& item) {
    const QSize natural = item.icon.availableSizes().value(0);
    return natural.width() == natural.height() ? glyphSize : thumbnailSize;
}

int leadingColumnsWidth(const QStyleOptionMenuItem& item) {
    return (item.menuHasCheckableItems ? checkColumnWidth : 0) +
           (item.maxIconWidth > 0 ? iconSizeOf(item).width() + iconGap : 0);
}

void drawMenuIcon(QPainter& painter, const QStyleOptionMenuItem& item, int right, QIcon::Mode mode) {
    const QSize size = iconSizeOf(item);
    const QRect frame({right - size.width(), item.rect.top() + (item.rect.height() - size.height()) / 2}, size);
    item.icon.paint(&painter, frame, Qt::AlignCenter, size == glyphSize ? mode : QIcon::Normal);
}

/// Qt writes the modifiers in an order of its own, and calls the Super key "Meta".
QString shortcutOf(const QStyleOptionMenuItem& item) {
    const QString text = item.text.section(u'\t', 1).replace("Meta+", "Super+");
    const auto shortcut = Shortcut::fromString(text);
    return shortcut ? shortcut->displayText() : text;
}

void drawMenuItem(QPainter& painter, const QStyleOptionMenuItem& item, const QWidget* menu) {
    Brushwork brush(painter, menu);
    const QRect row = item.rect.adjusted(menuItemPadding, 0, -menuItemPadding, 0);
    const qreal middle = QRectF(row).center().y();
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        if (item.text.isEmpty())
            painter.fillRect(row.left(), row.center().y(), row.width(), 1, softFill.resolve(menu));
        else
            brush.drawLabel(row, item.text, Font{11}.semibold(), textSecondary, Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }

    const bool isEnabled = item.state.testFlag(QStyle::State_Enabled);
    const bool isHighlighted = isEnabled && item.state.testFlag(QStyle::State_Selected);
    const Color color = isHighlighted ? Color::white : isEnabled ? textPrimary : textTertiary;
    if (isHighlighted)
        brush.fillRounded(item.rect, 5, accent);
    if (item.checked)
        brush.drawIcon({row.left() + 5.0, middle}, "checkmark", 12, color);
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        brush.drawIcon({row.right() - 3.0, middle}, "chevron.right", 10, color);

    const QRect text = row.adjusted(leadingColumnsWidth(item), 0, 0, 0);
    const QIcon::Mode restingMode = isEnabled ? QIcon::Normal : QIcon::Disabled;
    drawMenuIcon(painter, item, text.left() - iconGap, isHighlighted ? QIcon::Selected : restingMode);

    constexpr int flags = Qt::AlignVCenter | int(Qt::TextSingleLine | Qt::TextHideMnemonic);
    painter.setFont(item.font);
    painter.setPen(color.resolve(menu));
    painter.drawText(text, flags | Qt::AlignLeft, item.text.section(u'\t', 0, 0));
    painter.setPen(color.opacity(isHighlighted ? 0.85 : 0.5).resolve(menu));
    painter.drawText(text, flags | Qt::AlignRight, shortcutOf(item));
}

void drawScrollThumb(QPainter& painter, const QStyleOptionSlider& bar, QRectF thumb, const QWidget* widget) {
    const bool isActive = bar.state & (QStyle::State_MouseOver | QStyle::State_Sunken);
    const qreal inset = scrollBarExtent - 2 - (isActive ? 7 : 4);
    thumb -= bar.orientation == Qt::Vertical ? QMarginsF(inset, 2, 2, 2) : QMarginsF(2, inset, 2, 2);
    if (bar.minimum < bar.maximum)
        Brushwork(painter, widget).fillRounded(thumb, capsuleRadius, Color::primary.opacity(isActive ? 0.4 : 0.22));
}

} // namespace

TolvaStyle::TolvaStyle() : QProxyStyle("fusion") {}

void TolvaStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QScrollBar*>(widget)) {
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setContextMenuPolicy(Qt::NoContextMenu);
    }
    if (!qobject_cast<QMenu*>(widget) && !isTooltip(widget))
        return;
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->installEventFilter(this);
    if (auto* tooltip = qobject_cast<QLabel*>(widget)) {
        tooltip->setTextFormat(Qt::PlainText);
        tooltip->setFont(Font{12});
    } else {
        widget->setFont(bodyFont);
    }
}

bool TolvaStyle::eventFilter(QObject* watched, QEvent* event) {
    if (watched->isWidgetType() && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        auto* window = static_cast<QWidget*>(watched);
        cutWindowToShape(window, roundedRect(window->rect(), cornerRadiusOf(window)));
    }
    return QProxyStyle::eventFilter(watched, event);
}

int TolvaStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_MenuPanelWidth:
    case PM_SubMenuOverlap: return 0;
    case PM_MenuHMargin:
    case PM_MenuVMargin: return menuPadding;
    case PM_ToolTipLabelFrameWidth: return 4;
    case PM_ScrollBarExtent:
    case PM_ScrollView_ScrollBarOverlap: return scrollBarExtent;
    case PM_ScrollBarSliderMin: return 28;
    case PM_SliderLength:
    case PM_SliderThickness: return sliderHandleLength;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int TolvaStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* result) const {
    switch (hint) {
    case SH_ScrollBar_Transient:
    case SH_Menu_SupportsSections: return true;
    case SH_Menu_Mask:
    case SH_ToolTip_Mask:
    case SH_UnderlineShortcut:
    case SH_EtchDisabledText: return false;
    case SH_Slider_AbsoluteSetButtons: return Qt::LeftButton;
    default: return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

QSize TolvaStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        return {item->fontMetrics.horizontalAdvance(item->text) + 2 * menuItemPadding,
                item->text.isEmpty() ? menuSeparatorHeight : menuItemHeight};
    }
    return {size.width() + leadingColumnsWidth(*item) + arrowColumnWidth + 3 * menuItemPadding,
            qMax(menuItemHeight, iconSizeOf(*item).height() + 6)};
}

void TolvaStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const bool isFramelessField = element == PE_PanelLineEdit && frame && frame->lineWidth == 0;
    if (widget && (element == PE_PanelMenu || element == PE_PanelTipLabel))
        drawPopupGround(*painter, widget);
    else if (element != PE_FrameMenu && element != PE_PanelScrollAreaCorner && !isFramelessField)
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TolvaStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && item)
        drawMenuItem(*painter, *item, widget);
    else if (element != CE_MenuEmptyArea)
        QProxyStyle::drawControl(element, option, painter, widget);
}

void TolvaStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_ScrollBar && bar)
        drawScrollThumb(*painter, *bar, subControlRect(control, option, SC_ScrollBarSlider, widget), widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace tolva
