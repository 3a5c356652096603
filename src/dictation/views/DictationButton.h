#pragma once

#include "ui/Button.h"

namespace tolva {

class DictationController;

/// The microphone button of a composer. It shows the controller's state and pulses while it records; what a click does
/// is up to `action`.
class DictationButton : public Button {
    Q_OBJECT

public:
    DictationButton(const DictationController& dictation, Action action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void pulseTo(qreal phase);

    const DictationController& m_dictation;
    bool m_isRecording = false;
    AnimatedValue m_pulse;
};

} // namespace tolva
