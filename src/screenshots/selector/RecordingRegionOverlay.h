#pragma once

#include "screenshots/selector/RecordingRegion.h"

#include <memory>

namespace tolva {

class RecordingDimView;

/// Dims a display around the region that is being recorded, and lets every click through. Without a compositor nothing
/// can be dimmed, so it draws a line around the region instead.
class RecordingRegionOverlay {
public:
    RecordingRegionOverlay();
    ~RecordingRegionOverlay();

    /// Replaces the one shown before. Shows nothing when the region's display is gone.
    void show(const RecordingRegion& region);
    void hide();
    /// As the display does on the desktop.
    void moveBy(const QPoint& offset);

private:
    std::unique_ptr<RecordingDimView> m_window;
};

} // namespace tolva
