#pragma once

#include "quickchat/QuickChatPanel.h"
#include "quickchat/QuickChatViewModel.h"

namespace tolva {

/// Opens and closes the quick chat panel, with a new view model for each showing.
class QuickChatPanelController : public QObject {
    Q_OBJECT

public:
    explicit QuickChatPanelController(QuickChatServices services);

    bool isVisible() const { return m_panel && m_panel->isVisible(); }

    /// Opens the panel with `prefill` in its composer. To one that is open, does what Escape does.
    void toggle(const std::optional<QString>& prefill);
    /// The same, except that an open panel keeps what it shows and takes the keyboard.
    void open(const std::optional<QString>& prefill);

    /// Attaches a region of the screen to the open panel's next message, or opens the panel with it.
    void openWithScreenshot();

    /// For quitting: closes the panel, and hands the store what has arrived of each answer.
    void stop();

private:
    void show(const std::optional<QString>& prefill);
    void close();
    Task<> captureForNewPanel(std::stop_token stop);

    QuickChatServices m_services;
    ChatResponder m_responder;
    /// Kept after closing, and after the next showing for as long as a message of its own waits for its
    /// attachments, so that the message is still sent.
    QuickChatViewModel* m_viewModel = nullptr;
    std::unique_ptr<QuickChatPanel> m_panel;
    bool m_isCapturingForNewPanel = false;
    TaskScope m_tasks;
};

} // namespace tolva
