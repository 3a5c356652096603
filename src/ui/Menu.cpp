#include "ui/Menu.h"

#include "ui/TolvaIcon.h"

namespace tolva {

Menu::Menu(QWidget* parent) : QMenu(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setToolTipsVisible(true);
    connect(this, &QMenu::aboutToHide, this, [this] { endStaleHover(parentWidget()); });
}

QAction* Menu::addItem(const QString& title, const QString& symbol, Action action) {
    QAction* item = addAction(TolvaIcon::menuImage(symbol), menuTitle(title));
    if (action)
        connect(item, &QAction::triggered, this, std::move(action));
    return item;
}

void Menu::openAt(const QPoint& globalPosition) {
    if (isEmpty())
        deleteLater();
    else
        popup(globalPosition);
}

QString menuTitle(QString text) {
    return text.replace(u'&', "&&").replace(u'\t', u' ').replace(u'\n', u' ');
}

void setContextMenu(QWidget* view, std::function<void(Menu&)> build) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view,
                     [view, build = std::move(build)](QPoint position) {
                         auto* menu = new Menu(view);
                         build(*menu);
                         menu->openAt(view->mapToGlobal(position));
                     });
}

} // namespace tolva
