#pragma once

#include "quickchat/QuickChatPanelController.h"

namespace tolva {

class GlobalHotkeyManager;
class ScreenshotCapture;
class SelectionObserver;

/// The ways into quick chat: its two hotkeys, the tray menu and the bar.
class QuickChatCoordinator : public QObject {
    Q_OBJECT

public:
    QuickChatCoordinator(AIClient& anthropic, HTTPClient& http, ConversationStore& conversationStore,
                         const PromptPersisting& actionStore, DictationController& dictation,
                         SelectionObserver& selectionObserver, ScreenshotCapture& screenshotCapture,
                         GlobalHotkeyManager& hotkey);

    void start();
    /// Comes before the conversations are written for the last time.
    void stop();

    /// Opens the panel with the text that is selected in the frontmost application, or closes it.
    void toggleWithSelection();
    /// The same, except that an open panel stays as it is, an answer that it streams included, and takes the keyboard.
    void openWithSelection();

private:
    Task<> openWithSelection(std::stop_token stop);
    Task<std::optional<QString>> selectedText(std::stop_token stop);

    SelectionObserver& m_selectionObserver;
    GlobalHotkeyManager& m_hotkey;
    QuickChatPanelController m_panelController;
    TaskScope m_opening;
};

} // namespace tolva
