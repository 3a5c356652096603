#pragma once

#include <QMenu>

#include <functional>

/// The kinds of row that the tray menu and its submenus are made of. Titles are plain text.
namespace tolva::MenuItems {

/// A row that does `action` once the menu has closed; without one, a disabled row.
QAction* add(QMenu& menu, const QString& title, const QString& iconName, std::function<void()> action = {});

void addHeader(QMenu& menu, const QString& title);

/// A picture for a row, shrunk to fit 41.6 by 26 but never enlarged, in the middle of that.
QIcon thumbnail(const QImage& picture, qreal pixelRatio);

QMenu& addSubmenu(QMenu& menu, const QString& title, const QString& iconName, int minimumWidth);

/// Removes every row, and deletes the submenus made by `addSubmenu`.
void clear(QMenu& menu);

} // namespace tolva::MenuItems
