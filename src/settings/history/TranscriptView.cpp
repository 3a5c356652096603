#include "settings/history/TranscriptView.h"

#include "core/Dates.h"
#include "core/Text.h"
#include "settings/history/HistoryControls.h"
#include "ui/Kit.h"

namespace tolva {

using namespace DesignTokens;

TranscriptView::TranscriptView(const Conversation& conversation, Action remove)
    : m_messages(new LazyList<ChatMessage, MessageBlock>{
          MessageBlock::estimatedHeight, [](const ChatMessage& message) { return new MessageBlock{message}; }}),
      m_footer(new HistoryFooter{"Delete conversation", std::move(remove)}) {
    setViews({
        vstack(4, {label({}, titleFont.semibold(), textPrimary)->assign(m_title),
                   label({}, Font{11.5}, Color::secondary)->assign(m_subtitle)})
            ->padding(detailHeaderPadding),
        separator(),
        m_messages->spacing(14)->padding(detailContentPadding),
        separator(),
        m_footer,
    });
    setItem(conversation);
}

void TranscriptView::setItem(const Conversation& conversation) {
    m_conversation = conversation;
    const QString length = Text::counted(conversation.messages.size(), "message");
    m_title->setText(conversation.displayTitle());
    m_subtitle->setText(Dates::dayAndTimeText(conversation.createdAt) + " · " + length);
    m_messages->setItems(conversation.messages);
    m_footer->setFacts({length});
}

} // namespace tolva
