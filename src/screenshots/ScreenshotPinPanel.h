#pragma once

#include "ui/FloatingPanel.h"

namespace tolva {

/// A screenshot that stays above all windows, and is moved by dragging it.
class ScreenshotPinPanel : public FloatingPanel {
    Q_OBJECT

public:
    /// Shows at once, at its real size unless that is too large, and `index` steps from the middle of the screen.
    ScreenshotPinPanel(const QImage& image, int index);

signals:
    void closeRequested();
};

} // namespace tolva
