#pragma once

#include "chat/Conversation.h"
#include "ui/Motion.h"
#include "ui/Surface.h"

namespace tolva {

class Button;
class Disclosure;
class Label;
class SelectableText;

/// One message of a transcript as a bubble, with its time and, under the pointer, a button that copies it.
class MessageBlock : public Surface {
    Q_OBJECT

public:
    static constexpr int estimatedHeight = 120;

    explicit MessageBlock(const ChatMessage& message);

    void setItem(const ChatMessage& message);

private:
    void refresh();

    ChatMessage m_message;
    bool m_isExpanded = false;

    Surface* m_bubble = nullptr;
    Surface* m_promptChip = nullptr;
    Label* m_promptName = nullptr;
    Disclosure* m_textPlace = nullptr;
    SelectableText* m_text = nullptr;
    Button* m_expand = nullptr;
    Button* m_copy = nullptr;
    Label* m_time = nullptr;
    Label* m_attachments = nullptr;
    AnimatedValue m_hover;
};

} // namespace tolva
