#pragma once

#include "core/Async.h"
#include "ui/FloatingPanel.h"

namespace tolva {

class Button;
class Label;
class RecordingController;
class Surface;

/// The pill beside the recorded region: a stop button and the time, and under the pointer or in a pause the other
/// controls.
class RecordingControlBarPanel : public FloatingPanel {
public:
    /// Places itself beside the controller's region.
    explicit RecordingControlBarPanel(RecordingController& controller);

    /// Fades out and calls `done`, which may delete it. A question that is still open goes with it.
    void dismiss(Action done);

protected:
    bool event(QEvent* event) override;

private:
    QWidget* makeTopGroup();
    QWidget* makeLowerGroup();
    void refresh();
    void showReveal(qreal amount);
    Task<> confirmDiscard(std::stop_token stop);

    RecordingController& m_controller;
    Surface* m_stopSquare = nullptr;
    Label* m_time = nullptr;
    Surface* m_controls = nullptr;
    Surface* m_revealHint = nullptr;
    Button* m_pauseButton = nullptr;
    Button* m_cameraButton = nullptr;
    bool m_isHovered = false;
    /// 0 when collapsed, 1 when expanded.
    AnimatedValue m_reveal;
    TaskScope m_question;
};

} // namespace tolva
