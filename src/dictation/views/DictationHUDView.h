#pragma once

#include "dictation/DictationOutcome.h"
#include "ui/Motion.h"
#include "ui/Surface.h"

#include <optional>

namespace tolva {

class DictationController;
class ViewSwitcher;

/// What the display's controls ask for.
struct DictationHUDActions {
    Action onStop;
    Action onCancel;
    Action onRestart;
    Action onRetry;
};

/// The inside of the dictation capsule: the waveform, the controls under the pointer, progress, failure or outcome.
class DictationHUDView : public Surface {
    Q_OBJECT

public:
    static constexpr int capsuleHeight = 44;

    static int preferredWidth(std::optional<DictationOutcome> outcome);

    DictationHUDView(const DictationController& dictation, DictationHUDActions actions);

    void setOutcome(DictationOutcome outcome);

private:
    enum class Layout { waveform, controls, confirmation, transcribing, failed, outcome };

    Layout wantedLayout() const;
    void refresh(Curve curve);
    void setConfirmingCancel(bool isConfirming);
    Surface* makeView(Layout layout);

    const DictationController& m_dictation;
    DictationHUDActions m_actions;
    ViewSwitcher* m_switcher;
    std::optional<Layout> m_layout;
    std::optional<DictationOutcome> m_outcome;
    bool m_isHovering = false;
    bool m_isConfirmingCancel = false;
};

} // namespace tolva
