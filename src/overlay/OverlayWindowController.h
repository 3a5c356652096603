#pragma once

#include "core/Async.h"
#include "overlay/OverlayPresenter.h"
#include "overlay/OverlayViewModel.h"
#include "platform/InputMonitor.h"

#include <QObject>

namespace tolva {

class PasteManager;
class PromptPersisting;

/// Runs one showing of the overlay at a time: opens it for a selection, closes it when the user turns away, and
/// carries out what its view model asks for.
class OverlayWindowController : public QObject {
    Q_OBJECT

public:
    OverlayWindowController(AIClient& client, const PromptPersisting& actionStore, PasteManager& pasteManager);

    /// Opens the overlay, or brings the open one to the pointer. A given `action` runs on `selection` at once.
    void present(const SelectionEvent& selection, const std::optional<AIAction>& action = {});

signals:
    void settingsRequested(const tolva::SettingsRoute& route);

private:
    enum class Phase { idle, showing, applying, closing };
    enum class ApplyOutcome { pasted, notPasted, selectionChanged };

    void open(const SelectionEvent& selection);
    void showPanel();
    void followViewModel();
    Task<> apply(QString text, bool isByUser, std::stop_token stop);
    Task<ApplyOutcome> pasteIntoSource(QString text, std::stop_token stop);
    Task<> dismiss(std::stop_token stop);
    void close();

    void handleEscape();
    void handleGlobalClick(const GlobalButtonEvent& event);
    void handleGlobalKeyDown(const GlobalKeyEvent& event);
    void dismissUnlessPinned();

    AIClient& m_client;
    const PromptPersisting& m_actionStore;
    PasteManager& m_pasteManager;

    Phase m_phase = Phase::idle;
    std::unique_ptr<OverlayViewModel> m_viewModel;
    std::unique_ptr<InputMonitor> m_inputMonitor;
    /// After the view model, so that the views go before what they show.
    OverlayPresenter m_presenter;
    TaskScope m_tasks;
};

} // namespace tolva
