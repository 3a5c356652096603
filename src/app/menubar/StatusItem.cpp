#include "app/menubar/StatusItem.h"

#include "platform/Tray.h"
#include "ui/Color.h"
#include "ui/MenuBarLogo.h"

#include <QMenu>
#include <QPainter>

namespace tolva {
namespace {

// The icon is drawn on a grid of 22 units, the usual size of a tray's slot.
constexpr qreal slotSize = 22;
constexpr qreal logoSize = 18;
constexpr QRectF attentionDot{15, 1, 6, 6};
constexpr std::array pixelSizes{16, 22, 24, 32, 44, 64};

/// A tray does not say what colour its panel has, so the shapes are light with a dark edge, which shows on any.
QPixmap drawIcon(const StatusItemState& state, int pixelSize) {
    QPixmap pixmap{pixelSize, pixelSize};
    pixmap.fill(Qt::transparent);
    QPainter painter{&pixmap};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelSize / slotSize, pixelSize / slotSize);
    const auto fill = [&](const QPainterPath& shape, const Color& color) {
        painter.strokePath(shape, QPen{Color::gray(0.12).light(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
        painter.fillPath(shape, color.dark());
    };

    constexpr qreal inset = (slotSize - logoSize) / 2;
    fill(MenuBarLogo::path(logoSize).translated(inset, inset),
         state.isAccessibilityMissing ? Color::orange : Color::white);
    if (state.needsAttention()) {
        QPainterPath dot;
        dot.addEllipse(attentionDot);
        fill(dot, Color::orange);
    }
    return pixmap;
}

} // namespace

StatusItem::StatusItem(QMenu& menu, bool isVisible) : m_isVisible(isVisible) {
    install(&menu, m_tasks.token());
}

void StatusItem::setState(StatusItemState state) {
    if (std::exchange(m_state, state) != state)
        update();
}

void StatusItem::setVisible(bool isVisible) {
    if (std::exchange(m_isVisible, isVisible) != isVisible)
        update();
}

Task<> StatusItem::install(QMenu* menu, std::stop_token stop) {
    co_await waitForTray(stop);
    m_icon.emplace().setContextMenu(menu);
    QObject::connect(&*m_icon, &QSystemTrayIcon::activated, menu, [menu](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            menu->popup(QCursor::pos());
    });
    update();
}

void StatusItem::update() {
    if (!m_icon)
        return;
    QIcon icon;
    for (const int pixelSize : pixelSizes)
        icon.addPixmap(drawIcon(m_state, pixelSize));
    m_icon->setIcon(icon);
    m_icon->setToolTip(m_state.tooltip());
    m_icon->setVisible(m_isVisible);
}

} // namespace tolva
