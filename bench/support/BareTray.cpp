#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include <csignal>
#include <cstdlib>

int main(int argc, char** argv) {
    std::signal(SIGTERM, [](int) { std::_Exit(0); });
    const QApplication application{argc, argv};

    QMenu menu;
    menu.addAction("Quit", &QApplication::quit);
    QPixmap picture{22, 22};
    picture.fill(Qt::white);
    QSystemTrayIcon icon{picture};
    icon.setContextMenu(&menu);
    icon.show();
    return QApplication::exec();
}
