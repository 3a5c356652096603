#pragma once

#include "ui/Surface.h"

namespace tolva {

/// The dashed "Drop file to attach" target. It fills its layer of a `zstack` and lets the pointer through.
class DropTargetOverlay : public Surface {
public:
    enum class Size { compact, expanded };

    DropTargetOverlay(Size size, qreal cornerRadius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
};

} // namespace tolva
