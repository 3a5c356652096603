#include "overlay/OverlayCoordinator.h"

#include "core/Logger.h"
#include "core/PreferencesManager.h"
#include "platform/GlobalHotkeyManager.h"
#include "selection/PasteManager.h"
#include "selection/SelectionObserver.h"

namespace tolva {
namespace {

const Logger logger{"OverlayCoordinator"};

/// What an application is given to act on the select-all keystroke.
constexpr auto selectAllDelay = 80ms;

bool isTriggerAutomatic() {
    return PreferencesManager::quickActionsTrigger.get() == QuickActionsTrigger::automatic;
}

} // namespace

OverlayCoordinator::OverlayCoordinator(AIClient& client, PromptPersisting& actionStore,
                                       SelectionObserver& selectionObserver, PasteManager& pasteManager,
                                       GlobalHotkeyManager& hotkey)
    : m_selectionObserver(selectionObserver), m_pasteManager(pasteManager), m_hotkey(hotkey),
      m_promptHotkeys(actionStore), m_overlayController(client, actionStore, pasteManager) {
    connect(&m_overlayController, &OverlayWindowController::settingsRequested, this,
            &OverlayCoordinator::settingsRequested);
}

void OverlayCoordinator::start() {
    m_selectionObserver.isCopyFallbackAllowed = isTriggerAutomatic;
    connect(&m_selectionObserver, &SelectionObserver::selected, this, [this](const SelectionEvent& selection) {
        if (isTriggerAutomatic())
            m_overlayController.present(selection);
    });

    m_hotkey.on(hotkeys::showQuickActions, this, [this] { showQuickActions(m_tasks.token()); });

    connect(&m_promptHotkeys, &PromptHotkeyManager::runRequested, this,
            [this](const AIAction& action) { runOnSelection(action, m_tasks.token()); });
    m_promptHotkeys.start();
}

Task<> OverlayCoordinator::showQuickActions(std::stop_token stop) {
    auto selection = co_await m_selectionObserver.readSelection(stop);
    if (!selection && co_await m_pasteManager.selectAll(stop)) {
        co_await sleepFor(selectAllDelay, stop);
        selection = co_await m_selectionObserver.readSelection(stop);
    }
    if (selection)
        m_overlayController.present(*selection);
}

Task<> OverlayCoordinator::runOnSelection(AIAction action, std::stop_token stop) {
    if (const auto selection = co_await m_selectionObserver.readSelection(stop))
        m_overlayController.present(*selection, action);
    else
        logger.info(QString{"Prompt hotkey ignored: nothing selected (%1)"}.arg(action.name));
}

} // namespace tolva
