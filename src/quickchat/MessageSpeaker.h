#pragma once

#include "chat/Conversation.h"
#include "chat/ResponseSpeaker.h"

namespace tolva {

/// Reads the answers of a transcript aloud, one at a time, and knows which.
class MessageSpeaker : public QObject {
    Q_OBJECT

public:
    MessageSpeaker();

    bool isSpeaking(const QUuid& messageID) const { return m_speaker.isSpeaking() && messageID == m_messageID; }

    /// Stops reading this message, or starts in place of any other.
    void toggle(const ChatMessage& message);
    void stopUnlessAmong(const QList<ChatMessage>& messages);

signals:
    void changed();

private:
    QUuid m_messageID;
    ResponseSpeaker m_speaker;
};

} // namespace tolva
