#include "dictation/EscapeMonitor.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tolva {

EscapeMonitor::EscapeMonitor() {
    connect(&m_input, &InputMonitor::keyPressed, this, [this](const GlobalKeyEvent& event) {
        if (event.key == Qt::Key_Escape && !event.isInOwnWindow)
            emit pressed();
    });
    QCoreApplication::instance()->installEventFilter(this);
}

bool EscapeMonitor::eventFilter(QObject*, QEvent* event) {
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!isKey || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    event->accept();
    if (event->type() == QEvent::KeyPress)
        emit pressed();
    return true;
}

} // namespace tolva
