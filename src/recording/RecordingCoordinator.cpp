#include "recording/RecordingCoordinator.h"

#include "platform/GlobalHotkeyManager.h"
#include "recording/RecordingController.h"
#include "recording/views/RecordingControlBarPanel.h"
#include "ui/Alert.h"

namespace tolva {

RecordingCoordinator::RecordingCoordinator(RecordingController& controller, GlobalHotkeyManager& hotkey)
    : m_controller(controller), m_hotkey(hotkey) {}

RecordingCoordinator::~RecordingCoordinator() = default;

void RecordingCoordinator::start() {
    m_hotkey.on(hotkeys::toggleRecording, this, [this] { m_controller.toggle(); });
    connect(&m_controller, &RecordingController::stateChanged, this, &RecordingCoordinator::followState);
}

void RecordingCoordinator::followState() {
    if (m_controller.isCapturing()) {
        if (!m_controlBar)
            m_controlBar = std::make_unique<RecordingControlBarPanel>(m_controller);
        m_controlBar->fadeIn(); // Also puts it in front of the new dimming of a take that starts over.
    } else if (m_controlBar) {
        m_leavingBar = std::move(m_controlBar);
        m_leavingBar->dismiss([this] { m_leavingBar.reset(); });
    }

    if (m_controller.state() == RecordingController::State::failed)
        Alert{"Couldn’t start the recording", m_controller.failureMessage()}.show();
}

} // namespace tolva
