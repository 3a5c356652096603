#pragma once

#include "settings/history/MessageBlock.h"
#include "ui/LazyList.h"

namespace tolva {

class HistoryFooter;

/// One saved conversation, to be read from its first message on.
class TranscriptView : public Surface {
    Q_OBJECT

public:
    TranscriptView(const Conversation& conversation, Action remove);

    const Conversation& item() const { return m_conversation; }
    void setItem(const Conversation& conversation);

private:
    Conversation m_conversation;
    Label* m_title = nullptr;
    Label* m_subtitle = nullptr;
    LazyList<ChatMessage, MessageBlock>* m_messages;
    HistoryFooter* m_footer;
};

} // namespace tolva
