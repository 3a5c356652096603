#pragma once

#include "dictation/views/DictationHUDView.h"
#include "ui/FloatingPanel.h"

#include <memory>

namespace tolva {

/// The dark capsule near the bottom of the screen during global dictation. It never takes the keyboard. After a
/// failure, a caption above it gives the reason.
class DictationHUDPanel : public FloatingPanel {
    Q_OBJECT

public:
    DictationHUDPanel(const DictationController& dictation, DictationHUDActions actions);

    /// Shows a fresh display on the screen under the pointer.
    void present();
    void showOutcome(DictationOutcome outcome);
    /// Fades out. `done` may delete the panel, and is dropped by another `present`.
    void dismiss(Action done);

private:
    void updateCaption();
    void placeCaption();

    const DictationController& m_dictation;
    DictationHUDActions m_actions;
    DictationHUDView* m_view = nullptr;
    std::unique_ptr<FloatingPanel> m_caption;
};

} // namespace tolva
