#pragma once

#include "ui/View.h"

#include <QMenu>

namespace tolva {

/// A menu for one showing: fill it and open it, and it deletes itself when it closes.
class Menu : public QMenu {
    Q_OBJECT

public:
    explicit Menu(QWidget* parent);

    /// The title is shown as it is, ampersands included.
    QAction* addItem(const QString& title, Action action) { return addItem(title, {}, std::move(action)); }
    QAction* addItem(const QString& title, const QString& symbol, Action action);
    void openAt(const QPoint& globalPosition);
};

/// `text` as the title of a `QAction`, which would otherwise take "&" for a mnemonic and a tab for a shortcut.
QString menuTitle(QString text);

/// Lets a right click on `view` open a menu that `build` fills each time.
void setContextMenu(QWidget* view, std::function<void(Menu&)> build);

} // namespace tolva
