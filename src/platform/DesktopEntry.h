#pragma once

#include <QString>

namespace tolva {

/// An executable's path as it must be written after `Exec=` in a .desktop file.
QString desktopEntryCommand(const QString& executable);

} // namespace tolva
