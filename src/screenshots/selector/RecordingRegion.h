#pragma once

#include <QRect>
#include <QString>

class QScreen;

namespace tolva {

/// What tells one display from another for as long as it is attached: the name of its output.
QString displayID(const QScreen& screen);
/// Null when that display is no longer attached.
QScreen* screenWithDisplayID(const QString& displayID);

/// A part of one display, as chosen in the `RegionSelector`.
struct RecordingRegion {
    QString displayID;
    /// In logical pixels from the display's top left corner. It may reach beyond the display.
    QRect rect;
    /// The display's device pixels per logical pixel.
    qreal scale = 1;

    QScreen* display() const { return screenWithDisplayID(displayID); }
    /// `rect` in the coordinates that windows are placed in; empty when the display is gone.
    QRect globalRect() const;
    /// The part that lies on the display, in device pixels of the whole desktop; empty when the display is gone.
    QRect deviceRect() const;

    bool operator==(const RecordingRegion&) const = default;
};

} // namespace tolva
