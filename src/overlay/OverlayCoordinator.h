#pragma once

#include "core/Async.h"
#include "overlay/OverlayWindowController.h"
#include "prompts/PromptHotkeyManager.h"

#include <QObject>

namespace tolva {

class GlobalHotkeyManager;
class SelectionObserver;

/// Connects the three ways of opening the overlay: a selection, the quick-actions hotkey and a prompt's own hotkey.
class OverlayCoordinator : public QObject {
    Q_OBJECT

public:
    OverlayCoordinator(AIClient& client, PromptPersisting& actionStore, SelectionObserver& selectionObserver,
                       PasteManager& pasteManager, GlobalHotkeyManager& hotkey);

    void start();

signals:
    void settingsRequested(const tolva::SettingsRoute& route);

private:
    Task<> showQuickActions(std::stop_token stop);
    Task<> runOnSelection(AIAction action, std::stop_token stop);

    SelectionObserver& m_selectionObserver;
    PasteManager& m_pasteManager;
    GlobalHotkeyManager& m_hotkey;
    PromptHotkeyManager m_promptHotkeys;
    OverlayWindowController m_overlayController;
    TaskScope m_tasks;
};

} // namespace tolva
