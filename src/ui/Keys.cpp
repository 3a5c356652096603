#include "ui/Keys.h"

#include <QShortcut>

namespace tolva {

QShortcut* onKey(QWidget* view, const QKeySequence& key, Action action) {
    auto* shortcut = new QShortcut{key, view, view, std::move(action)};
    if (key[0].key() == Qt::Key_Return)
        shortcut->setKeys({key, QKeyCombination{key[0].keyboardModifiers(), Qt::Key_Enter}});
    shortcut->setAutoRepeat(key[0].key() != Qt::Key_Return && key[0].key() != Qt::Key_Escape);
    return shortcut;
}

} // namespace tolva
