#pragma once

#include "overlay/views/OverlayView.h"
#include "ui/FloatingPanel.h"

namespace tolva {

/// The window of the overlay: an `OverlayView` on the chrome that goes with what it shows.
class OverlayPanel : public FloatingPanel {
    Q_OBJECT

public:
    explicit OverlayPanel(OverlayViewModel& viewModel);

private:
    void showChrome(OverlayView::Page page, Curve curve);
};

} // namespace tolva
