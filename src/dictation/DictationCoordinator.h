#pragma once

#include "core/Async.h"
#include "dictation/DictationController.h"
#include "dictation/DictationOutcome.h"
#include "dictation/EscapeMonitor.h"
#include "platform/RunningApplication.h"

#include <QObject>

#include <memory>
#include <optional>

namespace tolva {

class DictationHistoryStore;
class DictationHUDPanel;
class GlobalHotkeyManager;
class PasteManager;

/// Global dictation: one press records, the next delivers the transcript to the application that was in front.
class DictationCoordinator : public QObject {
    Q_OBJECT

public:
    DictationCoordinator(DictationController& dictation, DictationHistoryStore& history, PasteManager& pasteManager,
                         GlobalHotkeyManager& hotkey);
    ~DictationCoordinator() override;

    void start();

    /// Starts a dictation, stops and delivers the running one, or retries one that failed with its audio kept. Does
    /// nothing while one is being transcribed.
    void toggle();

private:
    void stop();
    void cancel();
    void restart();
    void retryTranscription();

    Task<> deliver(Task<std::optional<QString>> transcription, std::stop_token stop);
    Task<DictationOutcome> output(QString text, std::optional<RunningApplication> source, std::stop_token stop);

    void followState();
    void showPanel();
    void showOutcome(DictationOutcome outcome);
    void hidePanel();

    DictationController& m_dictation;
    DictationHistoryStore& m_history;
    PasteManager& m_pasteManager;
    GlobalHotkeyManager& m_hotkey;
    std::optional<RunningApplication> m_source;
    /// The controller's state as last seen, to tell a start that failed from a recording that was lost.
    DictationController::State m_lastState = DictationController::State::idle;
    std::unique_ptr<DictationHUDPanel> m_panel;
    std::optional<EscapeMonitor> m_escapeMonitor;
    QTimer m_outcomeDismissal;
    TaskScope m_tasks;
};

} // namespace tolva
