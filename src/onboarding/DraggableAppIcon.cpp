#include "onboarding/DraggableAppIcon.h"

#include "core/Logger.h"
#include "core/Paths.h"
#include "platform/DesktopEntry.h"
#include "ui/MenuBarLogo.h"
#include "ui/TolvaMark.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace tolva {
namespace {

const Logger logger{"Onboarding"};

/// Kept with Tolva's data, as some panels remember where a dropped launcher lies instead of copying it.
Result<QString> writeLauncher() {
    const QString stem = Paths::dataDirectory() + '/' + AppInfo::identifier;
    const QString icon = stem + ".svg";
    const QString launcher = stem + ".desktop";
    if (const auto written = writeApplicationIcon(icon); !written)
        return written.error();
    if (const auto written = writeDesktopEntry(launcher, QCoreApplication::applicationFilePath(), icon); !written)
        return written.error();
    return launcher;
}

} // namespace

DraggableAppIcon::DraggableAppIcon(int size) : Surface(Axis::depth) {
    add(appIconMark(size)->named("Tolva launcher")->passive())->frame(size, size);
    setCursor(Qt::OpenHandCursor);
}

void DraggableAppIcon::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const auto launcher = writeLauncher();
    if (!launcher)
        return logger.error("Could not write the launcher: " + launcher.error().description());

    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(*launcher)});
    // Not this view's child, as the window may close during the drag.
    auto* drag = new QDrag(qApp);
    drag->setMimeData(data);
    drag->setPixmap(MenuBarLogo::applicationIcon().pixmap(size(), devicePixelRatio()));
    drag->setHotSpot(event->pos());
    drag->exec(Qt::CopyAction);
}

} // namespace tolva
