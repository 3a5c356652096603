#include "ui/AccessibleScrollArea.h"

#include <QAccessibleWidget>

namespace tolva {

void installAccessibleScrollAreas() {
    // Qt's own accessible for these two counts only the scroll bars that show, and looks up a child by its index
    // without checking it: a reader's request that comes after a bar has hidden reads past the end of the list.
    // Text edits and item views have accessibles of their own, which check.
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
        if (className != "QAbstractScrollArea" && className != "QScrollArea")
            return nullptr;
        return new QAccessibleWidget{static_cast<QWidget*>(object), QAccessible::Client};
    });
}

} // namespace tolva
