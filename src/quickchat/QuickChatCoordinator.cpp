#include "quickchat/QuickChatCoordinator.h"

#include "platform/GlobalHotkeyManager.h"
#include "screenshots/ScreenshotCapture.h"
#include "selection/SelectionObserver.h"

namespace tolva {

QuickChatCoordinator::QuickChatCoordinator(AIClient& anthropic, HTTPClient& http, ConversationStore& conversationStore,
                                           const PromptPersisting& actionStore, DictationController& dictation,
                                           SelectionObserver& selectionObserver, ScreenshotCapture& screenshotCapture,
                                           GlobalHotkeyManager& hotkey)
    : m_selectionObserver(selectionObserver), m_hotkey(hotkey),
      m_panelController(
          {anthropic, http, conversationStore, actionStore, dictation,
           std::bind_front(&QuickChatCoordinator::selectedText, this),
           std::bind_front(&ScreenshotCapture::capture, &screenshotCapture, ScreenshotCapture::Mode::area)}) {}

void QuickChatCoordinator::start() {
    m_hotkey.on(hotkeys::toggleQuickChat, this, [this] { toggleWithSelection(); });
    m_hotkey.on(hotkeys::quickChatWithScreenshot, this, [this] { m_panelController.openWithScreenshot(); });
}

void QuickChatCoordinator::stop() {
    m_opening.cancel();
    m_panelController.stop();
}

void QuickChatCoordinator::toggleWithSelection() {
    if (m_panelController.isVisible())
        m_panelController.toggle(std::nullopt);
    else
        openWithSelection();
}

void QuickChatCoordinator::openWithSelection() {
    if (m_panelController.isVisible())
        m_panelController.open(std::nullopt);
    else
        openWithSelection(m_opening.restart());
}

Task<> QuickChatCoordinator::openWithSelection(std::stop_token stop) {
    const auto text = co_await selectedText(stop);
    if (!m_panelController.isVisible())
        m_panelController.open(text);
}

Task<std::optional<QString>> QuickChatCoordinator::selectedText(std::stop_token stop) {
    const auto selection = co_await m_selectionObserver.currentSelection(stop);
    co_return selection ? std::optional{selection->text} : std::nullopt;
}

} // namespace tolva
