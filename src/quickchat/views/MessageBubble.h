#pragma once

#include "core/Debounce.h"
#include "quickchat/MessageSpeaker.h"
#include "ui/Kit.h"

namespace tolva {

class ConversationStore;
class MarkdownText;
class MessageActionIconButton;

/// One message of a transcript, with its author and the actions that show under the pointer.
class MessageBubble : public Surface {
public:
    MessageBubble(ChatMessage message, const ConversationStore& store, MessageSpeaker& speaker, Action fork);

    /// A growing answer keeps what has been laid out and selected of it.
    void setItem(const ChatMessage& message);
    void setStreaming(bool isStreaming);

private:
    bool isAnswer() const { return m_message.role == ChatMessage::Role::assistant; }
    void build();
    QWidget* attachments() const;
    QWidget* actionRow();
    void refreshText();
    void refreshActions();
    void copy();

    ChatMessage m_message;
    const ConversationStore& m_store;
    MessageSpeaker& m_speaker;
    Action m_fork;
    bool m_isStreaming = false;
    bool m_isHovered = false;
    MarkdownText* m_answer = nullptr;
    Surface* m_actionRow = nullptr;
    MessageActionIconButton* m_copy = nullptr;
    MessageActionIconButton* m_speak = nullptr;
    MessageActionIconButton* m_branch = nullptr;
    AnimatedValue m_actionPresence;
    /// Pending for as long as the copy is confirmed.
    Debounce m_justCopied;
};

} // namespace tolva
