#pragma once

#include <QDateTime>
#include <QImage>

namespace tolva {

/// A capture on its way from card to pin or editor.
struct Screenshot {
    /// Its device pixel ratio is the scale of the display it was taken from.
    QImage image;
    QDateTime takenAt = QDateTime::currentDateTime();

    /// Also the name of its file.
    QString title() const { return "Screenshot " + takenAt.toString("yyyy-MM-dd 'at' HH.mm.ss"); }
};

} // namespace tolva
