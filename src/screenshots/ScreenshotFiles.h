#pragma once

#include "core/Result.h"

#include <QByteArray>

/// The files that screenshots are written to. These block, and may be called from any thread.
namespace tolva::ScreenshotFiles {

/// Writes "<title>.png" into the user's Pictures folder, numbered if that name is taken, and gives its path.
Result<QString> save(const QByteArray& png, const QString& title);

/// The same in a folder of Tolva's own, for dropping into another application. That may read it long after the drop,
/// so it stays until `removeDragged`.
Result<QString> writeForDragging(const QByteArray& png, const QString& title);
void removeDragged();

/// "Saved to Pictures", after the folder of a saved file.
QString savedText(const QString& path);

} // namespace tolva::ScreenshotFiles
