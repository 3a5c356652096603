#pragma once

#include "core/Async.h"
#include "overlay/OverlayPlacement.h"

#include <memory>

namespace tolva {

class FloatingPanel;

/// Puts one panel next to the pointer and keeps it as large as its content. It knows nothing of prompts or answers.
class OverlayPresenter {
public:
    OverlayPresenter();
    ~OverlayPresenter();

    /// Null while nothing is showing.
    FloatingPanel* panel() const { return m_panel.get(); }

    /// Takes over a new panel that has its content, and fades it in.
    void show(std::unique_ptr<FloatingPanel> panel, OverlayPlacement placement);

    /// Moves the panel to the pointer, unless the user has put it somewhere.
    void reposition();

    /// Lets the panel glide to the size of its content. Without this call it follows that size in one step.
    void animateToContent();

    /// Fades the panel out and tears it down.
    Task<> dismiss(std::stop_token stop);
    void teardown();

private:
    void followContent();
    QSize fitContent(const QRect& visibleFrame);
    std::optional<QRect> takeResizedFrame();

    std::unique_ptr<FloatingPanel> m_panel;
    OverlayPlacement m_placement;
    /// What the panel has, or is gliding to.
    QSize m_targetSize;
    bool m_userHasMoved = false;
};

} // namespace tolva
