#pragma once

#include "core/Debounce.h"
#include "platform/StillCapture.h"
#include "screenshots/selector/RecordingRegion.h"

#include <QHash>

namespace tolva {

class RegionSelectionView;

/// A picture of each display, by its id.
using FrozenDisplays = QHash<QString, QImage>;

FrozenDisplays freezeDisplays();

/// Covers every screen and lets the user choose a region or a window. Each way of asking gives nothing when the user
/// presses Escape, and at once when a selection is already on screen. The screens are uncovered before it returns.
class RegionSelector {
public:
    RegionSelector();
    ~RegionSelector();

    bool isSelecting() const { return m_isSelecting; }

    /// The screens stay live beneath the dimming where there is a compositor, and stand still where there is none.
    Task<std::optional<RecordingRegion>> present(std::stop_token stop);
    /// Shows `displays` in place of the screens.
    Task<std::optional<RecordingRegion>> presentOver(FrozenDisplays displays, std::stop_token stop);
    Task<std::optional<StillCapture::Window>> pickWindow(std::stop_token stop);

private:
    template <class Choice, class View>
    Task<std::optional<Choice>> select(const std::vector<std::unique_ptr<View>>* views, FrozenDisplays displays,
                                       std::stop_token stop);

    bool m_isSelecting = false;
    /// One for each screen, kept for a while: most of the time to open one goes into the memory for its pixels.
    std::vector<std::unique_ptr<RegionSelectionView>> m_regionViews;
    Debounce m_releaseViews;
};

} // namespace tolva
