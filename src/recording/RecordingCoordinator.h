#pragma once

#include <QObject>

#include <memory>

namespace tolva {

class GlobalHotkeyManager;
class RecordingControlBarPanel;
class RecordingController;

/// Starts and stops takes on the hotkey, shows the control bar while one runs, and says why one did not start.
class RecordingCoordinator : public QObject {
public:
    RecordingCoordinator(RecordingController& controller, GlobalHotkeyManager& hotkey);
    ~RecordingCoordinator() override;

    void start();

private:
    void followState();

    RecordingController& m_controller;
    GlobalHotkeyManager& m_hotkey;
    std::unique_ptr<RecordingControlBarPanel> m_controlBar;
    /// The bar of the last take, while it fades out.
    std::unique_ptr<RecordingControlBarPanel> m_leavingBar;
};

} // namespace tolva
