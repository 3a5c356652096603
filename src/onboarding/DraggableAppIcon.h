#pragma once

#include "ui/Surface.h"

namespace tolva {

/// The application's icon, out of which a launcher for this copy of Tolva can be dragged.
class DraggableAppIcon : public Surface {
    Q_OBJECT

public:
    explicit DraggableAppIcon(int size);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace tolva
