#include "overlay/OverlayWindowController.h"

#include "core/Logger.h"
#include "core/Text.h"
#include "overlay/OverlayPanel.h"
#include "platform/Clipboard.h"
#include "platform/FocusedElement.h"
#include "prompts/PromptPersisting.h"
#include "selection/PasteManager.h"
#include "ui/Keys.h"

namespace tolva {
namespace {

const Logger logger{"Overlay"};

/// How long the source may take to tell what is selected in it before the paste goes ahead.
constexpr auto selectionCheckTimeout = 500ms;

using State = OverlayViewModel::State;

QString describe(const std::optional<QRect>& bounds) {
    if (!bounds)
        return "nil";
    return QString{"(%1, %2, %3, %4)"}.arg(bounds->x()).arg(bounds->y()).arg(bounds->width()).arg(bounds->height());
}

/// Whether the key extends or copies the selection, as opposed to moving on from it.
bool keepsSelection(const GlobalKeyEvent& event) {
    if (event.modifiers.testFlag(Qt::ShiftModifier) && event.isNavigation())
        return true;
    return event.modifiers == Qt::ControlModifier && (event.key == Qt::Key_A || event.key == Qt::Key_C);
}

Task<bool> activateSource(RunningApplication source, std::stop_token stop) {
    if (!isRunning(source)) {
        logger.error(QString{"  source app not resolvable from pid=%1"}.arg(source.processIdentifier));
        co_return false;
    }
    const bool isActive = co_await activate(source, stop);
    logger.info(
        QString{"  source activate pid=%1 ok=%2"}.arg(source.processIdentifier).arg(isActive ? "true" : "false"));
    co_return isActive;
}

/// Whether the text that an answer was written for is still what the source has selected. A source that does not
/// tell, or not reliably, is taken at its word; so is one that did not tell of this selection when it was read, as
/// an editor that draws its own selection and reads keys in a hidden field, whose text only a copy could get.
Task<bool> isStillSelected(SelectionEvent selection, std::stop_token stop) {
    using Kind = FocusedSelection::Kind;
    const FocusedSelection now =
        co_await focusedSelection(selection.source.processIdentifier, selectionCheckTimeout, stop);
    switch (now.kind) {
    case Kind::text: co_return now.text.simplified() == selection.text.simplified();
    case Kind::nothing: co_return !selection.isReportedBySource;
    case Kind::password: co_return false;
    default: co_return true;
    }
}

} // namespace

OverlayWindowController::OverlayWindowController(AIClient& client, const PromptPersisting& actionStore,
                                                 PasteManager& pasteManager)
    : m_client(client), m_actionStore(actionStore), m_pasteManager(pasteManager) {}

void OverlayWindowController::present(const SelectionEvent& selection, const std::optional<AIAction>& action) {
    logger.info(QString{"▶︎ present overlay: (%1 chars) at %2"}
                    .arg(Text::count(selection.text))
                    .arg(describe(selection.bounds)));
    switch (m_phase) {
    case Phase::applying: return; // This selection is about to be pasted over.
    case Phase::closing:
        m_tasks.cancel();
        close();
        [[fallthrough]];
    case Phase::idle: open(selection); break;
    case Phase::showing:
        // An answer stays tied to the text it was made for, until another prompt runs.
        if (action || m_viewModel->state() == State::chips)
            m_viewModel->setSelection(selection);
        m_presenter.reposition();
        break;
    }
    if (action)
        m_viewModel->run(*action);
}

void OverlayWindowController::open(const SelectionEvent& selection) {
    QList<AIAction> actions = m_actionStore.actions();
    actions.removeIf([](const AIAction& action) { return action.isHidden; });
    m_viewModel = std::make_unique<OverlayViewModel>(m_client, std::move(actions), selection,
                                                     PreferencesManager::quickActionsStyle.get());
    m_phase = Phase::showing;
    showPanel();

    // Queued, as both end in deleting the view model that is asking. A request never outlives it to meet the next one.
    const OverlayViewModel* viewModel = m_viewModel.get();
    connect(
        viewModel, &OverlayViewModel::applyRequested, viewModel,
        [this](const QString& text, bool isByUser) { apply(text, isByUser, m_tasks.token()); }, Qt::QueuedConnection);
    connect(
        viewModel, &OverlayViewModel::dismissRequested, viewModel, [this] { dismiss(m_tasks.token()); },
        Qt::QueuedConnection);
    connect(viewModel, &OverlayViewModel::settingsRequested, this, &OverlayWindowController::settingsRequested);

    m_inputMonitor = std::make_unique<InputMonitor>();
    connect(m_inputMonitor.get(), &InputMonitor::buttonPressed, this, &OverlayWindowController::handleGlobalClick);
    connect(m_inputMonitor.get(), &InputMonitor::keyPressed, this, &OverlayWindowController::handleGlobalKeyDown);
}

void OverlayWindowController::showPanel() {
    auto panel = std::make_unique<OverlayPanel>(*m_viewModel);
    onKey(panel.get(), Qt::Key_Escape, [this] { handleEscape(); });
    connect(m_viewModel.get(), &OverlayViewModel::stateChanged, panel.get(), [this] { followViewModel(); });
    connect(m_viewModel.get(), &OverlayViewModel::stageChanged, panel.get(), [this] { followViewModel(); });
    m_presenter.show(std::move(panel), OverlayPlacement::forStyle(m_viewModel->style()));
}

void OverlayWindowController::followViewModel() {
    m_presenter.animateToContent();
    // Only on the user's own steps: an answer that arrives must not take the keys from where they are typing by now.
    if (m_viewModel->isPickerOpen() || m_viewModel->state() == State::loading)
        m_presenter.panel()->takeKeyboard();
}

Task<> OverlayWindowController::apply(QString text, bool isByUser, std::stop_token stop) {
    if (m_phase != Phase::showing)
        co_return;
    m_phase = Phase::applying;
    const ApplyOutcome outcome = co_await pasteIntoSource(text, stop);
    if (outcome == ApplyOutcome::pasted)
        co_return close();

    if (outcome == ApplyOutcome::selectionChanged && !isByUser) {
        // The user has moved on, and may have copied something of their own meanwhile: only they may replace it.
        m_viewModel->setNotice("The selection has changed. The answer was not pasted.");
    } else {
        copyToClipboard(text);
        m_viewModel->setNotice(outcome == ApplyOutcome::selectionChanged
                                   ? "The selection has changed. The answer is on the clipboard."
                                   : "Could not paste. The answer is on the clipboard.");
    }
    m_phase = Phase::showing;
    if (!m_presenter.panel())
        showPanel();
}

Task<OverlayWindowController::ApplyOutcome> OverlayWindowController::pasteIntoSource(QString text,
                                                                                     std::stop_token stop) {
    const SelectionEvent selection = m_viewModel->selection();
    const RunningApplication& source = selection.source;
    logger.info(QString{"✓ apply start — source pid=%1 bundle=%2"}.arg(source.processIdentifier).arg(source.name()));
    // From the click on, so that quitting meanwhile neither loses the answer nor cuts the paste short.
    auto announcement = m_pasteManager.announcePaste(text);
    if (!co_await activateSource(source, stop))
        co_return ApplyOutcome::notPasted;
    // The user may have selected something else while the answer was coming, which it must not replace.
    if (!co_await isStillSelected(selection, stop)) {
        logger.info("  selection changed since the prompt ran; not pasting");
        co_return ApplyOutcome::selectionChanged;
    }
    co_await m_presenter.dismiss(stop);
    logger.info("  paste now");
    announcement.reset(); // The paste tells of itself from here on.
    const PasteOutcome outcome = co_await m_pasteManager.paste(text, source, /*keepOnClipboard=*/false, stop);
    co_return outcome == PasteOutcome::pasted ? ApplyOutcome::pasted : ApplyOutcome::notPasted;
}

Task<> OverlayWindowController::dismiss(std::stop_token stop) {
    if (m_phase != Phase::showing)
        co_return;
    logger.info("✕ dismiss overlay");
    m_phase = Phase::closing;
    // What the user types next belongs to their application, not to a panel that is fading.
    m_presenter.panel()->releaseKeyboard();
    co_await m_presenter.dismiss(stop);
    close();
}

void OverlayWindowController::close() {
    m_presenter.teardown();
    m_inputMonitor.reset();
    m_viewModel.reset();
    m_phase = Phase::idle;
}

void OverlayWindowController::handleEscape() {
    if (m_viewModel->isStreaming())
        m_viewModel->stop();
    else if (!m_viewModel->goBack())
        dismiss(m_tasks.token());
}

void OverlayWindowController::handleGlobalClick(const GlobalButtonEvent& event) {
    if (!event.isInOwnWindow && event.button != Qt::MiddleButton)
        dismissUnlessPinned();
}

void OverlayWindowController::handleGlobalKeyDown(const GlobalKeyEvent& event) {
    if (!event.isInOwnWindow && !keepsSelection(event) && !m_viewModel->isPickerOpen())
        dismissUnlessPinned();
}

/// The pin only counts once a prompt runs.
void OverlayWindowController::dismissUnlessPinned() {
    if (m_viewModel->state() == State::chips || !m_viewModel->isPinned())
        dismiss(m_tasks.token());
}

} // namespace tolva
