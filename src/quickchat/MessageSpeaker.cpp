#include "quickchat/MessageSpeaker.h"

namespace tolva {

MessageSpeaker::MessageSpeaker() {
    connect(&m_speaker, &Speaker::speakingChanged, this, &MessageSpeaker::changed);
}

void MessageSpeaker::toggle(const ChatMessage& message) {
    if (message.id != m_messageID)
        m_speaker.stop();
    m_messageID = message.id;
    m_speaker.toggle(message.content);
}

void MessageSpeaker::stopUnlessAmong(const QList<ChatMessage>& messages) {
    if (m_speaker.isSpeaking() && std::ranges::count(messages, m_messageID, &ChatMessage::id) == 0)
        m_speaker.stop();
}

} // namespace tolva
