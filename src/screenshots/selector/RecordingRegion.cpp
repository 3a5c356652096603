#include "screenshots/selector/RecordingRegion.h"

#include "platform/StillCapture.h"

#include <QGuiApplication>
#include <QScreen>

namespace tolva {

QString displayID(const QScreen& screen) {
    return screen.name();
}

QScreen* screenWithDisplayID(const QString& id) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (displayID(*screen) == id)
            return screen;
    }
    return nullptr;
}

QRect RecordingRegion::globalRect() const {
    const QScreen* screen = display();
    // Where the server has the display now, as the recording does: Qt's screens may learn of a move much later. Qt
    // places windows at the origin in device pixels, as the server does.
    return screen ? rect.translated(StillCapture::pixelFrame(*screen).topLeft()) : QRect();
}

QRect RecordingRegion::deviceRect() const {
    const QScreen* screen = display();
    if (!screen)
        return {};
    const QRect frame = StillCapture::pixelFrame(*screen);
    // At a fractional scale the logical size is rounded, and scaling it back could miss the last pixel.
    if (rect.contains(QRect({}, screen->size())))
        return frame;
    return QRect(frame.topLeft() + rect.topLeft() * scale, rect.size() * scale) & frame;
}

} // namespace tolva
