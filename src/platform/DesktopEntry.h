#pragma once

#include "core/AppInfo.h"
#include "core/Result.h"

#include <QString>

namespace tolva {

/// An executable's path as it must be written after `Exec=` in a .desktop file.
QString desktopEntryCommand(const QString& executable);

/// Writes Tolva's own .desktop file to `path`, made to start `executable`. `icon` is a name in the icon theme or the
/// path of a file.
Result<> writeDesktopEntry(const QString& path, const QString& executable, const QString& icon = AppInfo::identifier);

/// Writes the application's icon to `path`, as SVG.
Result<> writeApplicationIcon(const QString& path);

} // namespace tolva
