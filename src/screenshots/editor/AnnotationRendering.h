#pragma once

#include "screenshots/editor/Annotation.h"

#include <QFont>
#include <QImage>

namespace tolva {

/// `image` with the marks drawn into it, in order, so that a blur also hides the marks made before it. `zoom` is the
/// size of `image` in relation to the screenshot that they were made on. May be called from any thread.
QImage flattened(QImage image, const QList<Annotation>& annotations, qreal zoom = 1);

/// The font of a text whose unit is this many pixels.
QFont annotationFont(qreal unit);

/// Black or white, whichever is read better on `ground`.
QColor inkOn(const QColor& ground);

} // namespace tolva
