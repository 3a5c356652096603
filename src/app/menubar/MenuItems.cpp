#include "app/menubar/MenuItems.h"

#include "ui/DesignTokens.h"
#include "ui/Menu.h"
#include "ui/TolvaIcon.h"

#include <QApplication>

namespace tolva {
namespace {

constexpr qreal iconSize = 17;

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
