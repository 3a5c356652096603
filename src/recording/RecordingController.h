#pragma once

#include "recording/RecordingFinisher.h"
#include "recording/RecordingTake.h"
#include "recording/views/CameraBubblePanel.h"
#include "screenshots/selector/RecordingRegionOverlay.h"

namespace tolva {

class DesktopIconsHider;
class RegionSelector;

/// Runs the screen recordings, one take at a time, from the choice of a region until the upload has ended. A call that
/// does not suit the state does nothing.
class RecordingController : public QObject {
    Q_OBJECT

public:
    enum class State { idle, selecting, preparing, recording, finishing, failed };

    RecordingController(RecordingClient& recordings, RecordingFinisher& finisher, RegionSelector& selector,
                        DesktopIconsHider& desktopIcons);

    State state() const { return m_state; }
    /// Preparing or recording.
    bool isCapturing() const { return m_state == State::preparing || m_state == State::recording; }
    /// Capturing, or finishing the take: what the tray and the bar show as recording.
    bool isUnderWay() const { return isCapturing() || m_state == State::finishing; }
    /// Why the take did not start, while the state is `failed`.
    QString failureMessage() const { return m_failureMessage; }
    bool isPaused() const { return m_take && m_take->isPaused(); }
    bool isCameraOn() const { return m_camera.isShown(); }
    /// The recorded time, without the pauses.
    std::chrono::milliseconds elapsed() const;
    LocalHLSSink::Stats stats() const;
    std::optional<RecordingRegion> currentRegion() const;

    /// Asks for a region and records it.
    void start();
    /// Ends the take and completes its upload.
    void stop();
    /// Whichever of the two suits the state.
    void toggle();
    void pause();
    void resume();
    void toggleCamera();
    /// Throws the take away.
    void discard();
    /// Throws the take away and records its region anew.
    void startOver();
    /// For the stop sequence: ends a take under way as `stop` does, and gives the upload of the stopped take a few
    /// seconds to complete; one that does not stays listed for a retry. Where no event loop may run, it only completes
    /// the folder of a take under way and lists it.
    void finishForQuit(bool canWait);

signals:
    void stateChanged();
    /// The state or any other value above. Four times a second while the time runs.
    void changed();
    /// The recorded display has moved on the desktop by so much, and what stands beside the region is to move with it.
    void displayMoved(QPoint offset);

private:
    bool isRunning() const { return m_state == State::recording && !m_isSwapping; }
    Task<> select(std::stop_token stop);
    Task<> begin(RecordingRegion region, std::stop_token stop);
    Task<> fail(Error error, std::stop_token stop);
    Task<> finish(std::stop_token stop);
    Task<> throwAway(std::stop_token stop);
    void endCapture();
    void followDisplay(QPoint offset);
    void refreshIncludedWindows();
    void setState(State state);

    RecordingClient& m_recordings;
    RecordingFinisher& m_finisher;
    RegionSelector& m_selector;
    DesktopIconsHider& m_desktopIcons;
    RecordingRegionOverlay m_regionDim;
    CameraBubblePanel m_camera;
    State m_state = State::idle;
    QString m_failureMessage;
    /// The take is being thrown away for a new one. The state stays `recording`, so that the control bar stays too.
    bool m_isSwapping = false;
    std::unique_ptr<RecordingTake> m_take;
    TaskScope m_tasks;
};

} // namespace tolva
