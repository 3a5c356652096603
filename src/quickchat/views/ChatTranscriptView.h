#pragma once

#include "quickchat/QuickChatViewModel.h"
#include "quickchat/views/MessageBubble.h"
#include "ui/LazyList.h"

namespace tolva {

/// The messages of the active conversation. It follows a growing answer for as long as the reader stays at its end,
/// and tells one who has scrolled away when the answer is complete.
class ChatTranscriptView : public LazyList<ChatMessage, MessageBubble> {
public:
    explicit ChatTranscriptView(QuickChatViewModel& viewModel);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MessageBubble* makeBubble(const ChatMessage& message);
    bool isStreaming(const ChatMessage& message) const;
    void followConversation();
    void followStreaming();
    void userScrolled();
    bool isNearEnd() const;
    void jumpToEnd();
    void setHasUnseenReply(bool hasOne);
    void placePill();

    QuickChatViewModel& m_viewModel;
    /// Here rather than in its bubble, which is deleted when it scrolls out of sight.
    MessageSpeaker m_speaker;
    QUuid m_conversationID;
    Button* m_pill;
    AnimatedValue m_pillPresence;
    int m_jumpStart = 0;
    AnimatedValue m_jump;
    Debounce m_snapToEnd;
};

} // namespace tolva
