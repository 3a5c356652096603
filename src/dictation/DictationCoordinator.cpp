#include "dictation/DictationCoordinator.h"

#include "core/Logger.h"
#include "core/Text.h"
#include "dictation/DictationController.h"
#include "dictation/DictationHistoryStore.h"
#include "dictation/DictationSettings.h"
#include "dictation/FocusProbe.h"
#include "dictation/views/DictationHUDPanel.h"
#include "platform/Clipboard.h"
#include "platform/GlobalHotkeyManager.h"
#include "selection/PasteManager.h"

namespace tolva {
namespace {

using State = DictationController::State;

const Logger logger{"DictationHUD"};
const Logger pasteLogger{"Paste"};

constexpr auto insertedShownFor = 1100ms;
constexpr auto copiedShownFor = 1700ms;

} // namespace

DictationCoordinator::DictationCoordinator(DictationController& dictation, DictationHistoryStore& history,
                                           PasteManager& pasteManager, GlobalHotkeyManager& hotkey)
    : m_dictation(dictation), m_history(history), m_pasteManager(pasteManager), m_hotkey(hotkey) {
    m_outcomeDismissal.callOnTimeout(this, &DictationCoordinator::hidePanel);
    connect(&m_dictation, &DictationController::stateChanged, this, &DictationCoordinator::followState);
}

DictationCoordinator::~DictationCoordinator() = default;

void DictationCoordinator::start() {
    DictationController::removeLeftoverAudio();
    m_hotkey.on(hotkeys::toggleDictation, this, [this] { toggle(); });
}

void DictationCoordinator::toggle() {
    if (m_dictation.isListening())
        return stop();
    if (m_dictation.state() == State::transcribing)
        return;
    // Starting again would delete the audio of the failed dictation, its only copy.
    if (m_dictation.canRetry())
        return retryTranscription();
    m_source = frontmostApplication();
    m_dictation.start();
    showPanel();
}

void DictationCoordinator::stop() {
    if (m_dictation.isListening())
        deliver(m_dictation.stopAndTranscribe(std::nullopt, m_tasks.token()), m_tasks.token());
}

void DictationCoordinator::cancel() {
    if (m_dictation.state() == State::transcribing)
        return;
    m_dictation.discard();
    hidePanel();
}

void DictationCoordinator::restart() {
    if (m_dictation.state() != State::recording)
        return;
    m_dictation.cancel();
    m_dictation.start();
}

void DictationCoordinator::retryTranscription() {
    if (m_dictation.canRetry())
        deliver(m_dictation.retryTranscription(m_tasks.token()), m_tasks.token());
}

Task<> DictationCoordinator::deliver(Task<std::optional<QString>> transcription, std::stop_token stop) {
    const std::optional<QString> text = co_await transcription;
    if (!text) {
        // A failure has been dealt with as it happened.
        if (m_dictation.state() != State::failed)
            hidePanel();
        co_return;
    }
    const DictationOutcome outcome = co_await output(*text, m_source, stop);
    m_history.add(*text, outcome);
    // While the paste waited for its target, the next dictation may have taken the display.
    if (m_dictation.state() == State::idle && !m_dictation.isListening())
        showOutcome(outcome);
}

Task<DictationOutcome> DictationCoordinator::output(QString text, std::optional<RunningApplication> source,
                                                    std::stop_token stop) {
    const DictationOutputAction action = DictationSettings::outputAction.get();
    if (action == DictationOutputAction::copy || !source) {
        copyToClipboard(text);
        pasteLogger.info(QString{"Copied to pasteboard (%1 chars)"}.arg(Text::count(text)));
        co_return action == DictationOutputAction::copy ? DictationOutcome::copied : DictationOutcome::copiedInstead;
    }

    // The paste is sent in any case: an application that describes nothing may well take it.
    const bool takesText = co_await FocusProbe::focusedElement(*source, stop) == FocusProbe::Focus::textInput;
    const bool keepOnClipboard = action == DictationOutputAction::pasteAndCopy || !takesText;
    if (co_await m_pasteManager.paste(text, *source, keepOnClipboard, stop) != PasteOutcome::pasted)
        co_return DictationOutcome::copiedInstead;
    logger.info(QString{"Dictation pasted (%1 chars, kept on clipboard: %2)"}
                    .arg(Text::count(text))
                    .arg(keepOnClipboard ? "true" : "false"));
    co_return takesText ? DictationOutcome::inserted : DictationOutcome::copiedInstead;
}

void DictationCoordinator::followState() {
    const State previous = std::exchange(m_lastState, m_dictation.state());
    if (m_lastState != State::failed)
        return;
    if (m_dictation.canRetry()) {
        // Its audio is the only copy: from now on only the display's own controls discard it.
        m_escapeMonitor.reset();
    } else if (previous == State::transcribing) {
        // Nothing is left to retry once a recording is lost. A start that failed stays up to say why.
        hidePanel();
    }
}

void DictationCoordinator::showPanel() {
    m_outcomeDismissal.stop();
    if (!m_panel)
        m_panel = std::make_unique<DictationHUDPanel>(m_dictation, DictationHUDActions{
                                                                       .onStop = [this] { stop(); },
                                                                       .onCancel = [this] { cancel(); },
                                                                       .onRestart = [this] { restart(); },
                                                                       .onRetry = [this] { retryTranscription(); },
                                                                   });
    m_panel->present();
    // Queued, because cancelling destroys the monitor.
    connect(&m_escapeMonitor.emplace(), &EscapeMonitor::pressed, this, &DictationCoordinator::cancel,
            Qt::QueuedConnection);
}

void DictationCoordinator::showOutcome(DictationOutcome outcome) {
    m_escapeMonitor.reset();
    if (!m_panel)
        return;
    m_panel->showOutcome(outcome);
    m_outcomeDismissal.start(outcome == DictationOutcome::inserted ? insertedShownFor : copiedShownFor);
}

void DictationCoordinator::hidePanel() {
    m_escapeMonitor.reset();
    m_outcomeDismissal.stop();
    if (m_panel)
        m_panel->dismiss([this] { m_panel.reset(); });
}

} // namespace tolva
