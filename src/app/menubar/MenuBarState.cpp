#include "app/menubar/MenuBarState.h"

#include <QStringList>

namespace tolva {

QString StatusItemState::tooltip() const {
    QStringList parts;
    if (isAccessibilityMissing)
        parts << "Accessibility permission required";
    if (availableUpdateVersion)
        parts << "version " + *availableUpdateVersion + " is ready to install";
    if (pendingUploadCount == 1)
        parts << "1 recording is waiting to upload";
    else if (pendingUploadCount > 1)
        parts << QString{"%1 recordings are waiting to upload"}.arg(pendingUploadCount);
    return parts.isEmpty() ? "Tolva" : "Tolva — " + parts.join(", ");
}

} // namespace tolva
