#include "app/menubar/MenuItems.h"

#include "ui/DesignTokens.h"
#include "ui/Menu.h"
#include "ui/TolvaIcon.h"

#include <QApplication>
#include <QPainter>
#include <QtMath>

namespace tolva {
namespace {

constexpr qreal iconSize = 17;
/// Wider than a glyph's, so that the menu gives it the room of a picture.
constexpr QSizeF thumbnailCanvas{41.6, 26};

} // namespace

QAction* MenuItems::add(QMenu& menu, const QString& title, const QString& iconName, std::function<void()> action) {
    QAction* item = menu.addAction(TolvaIcon::menuImage(iconName, iconSize), menuTitle(title));
    item->setEnabled(bool{action});
    if (action) // Queued, because an action may rebuild the menu, or photograph the screen.
        QObject::connect(item, &QAction::triggered, qApp, std::move(action), Qt::QueuedConnection);
    return item;
}

void MenuItems::addHeader(QMenu& menu, const QString& title) {
    // Not QMenu::addSection: a StatusNotifier tray would draw only its line.
    QAction* header = menu.addAction(menuTitle(title));
    header->setEnabled(false);
    header->setFont(DesignTokens::captionFont);
}

QIcon MenuItems::thumbnail(const QImage& picture, qreal pixelRatio) {
    const QSizeF size = picture.deviceIndependentSize();
    const qreal scale =
        std::min({thumbnailCanvas.width() / size.width(), thumbnailCanvas.height() / size.height(), 1.0});
    const QSizeF pixels = thumbnailCanvas * pixelRatio;
    QImage canvas{qCeil(pixels.width()), qCeil(pixels.height()), QImage::Format_ARGB32_Premultiplied};
    canvas.setDevicePixelRatio(pixelRatio);
    canvas.fill(Qt::transparent);
    QRectF frame{{}, size * scale};
    frame.moveCenter(QRectF{{}, thumbnailCanvas}.center());
    QPainter painter{&canvas};
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(frame, picture);
    painter.end();
    return QPixmap::fromImage(std::move(canvas));
}

QMenu& MenuItems::addSubmenu(QMenu& menu, const QString& title, const QString& iconName, int minimumWidth) {
    QMenu* submenu = menu.addMenu(TolvaIcon::menuImage(iconName, iconSize), menuTitle(title));
    submenu->setMinimumWidth(minimumWidth);
    return *submenu;
}

void MenuItems::clear(QMenu& menu) {
    menu.clear();
    for (QMenu* submenu : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        submenu->deleteLater();
}

} // namespace tolva
