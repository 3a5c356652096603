#pragma once

#include "ui/FloatingPanel.h"

namespace tolva {

/// A small panel under a view, or above it where room is short. It has the keyboard while it is open, closes on Escape,
/// an outside click or `close`, and then deletes itself.
class Popover : public FloatingPanel {
    Q_OBJECT

public:
    /// Opens at once, and follows the size of its content.
    Popover(QWidget* anchor, QWidget* content);

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeAtAnchor();
};

} // namespace tolva
