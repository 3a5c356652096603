#include "settings/history/MessageBlock.h"

#include "core/Dates.h"
#include "core/Text.h"
#include "platform/Clipboard.h"
#include "ui/Disclosure.h"
#include "ui/Kit.h"
#include "ui/SelectableText.h"

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr qsizetype longestUncollapsed = 700;
constexpr int collapsedLines = 12;
constexpr int bubbleWidth = 460;
constexpr Font metaFont{10.5};

} // namespace

MessageBlock::MessageBlock(const ChatMessage& message)
    : Surface(Axis::vertical, 4), m_message(message),
      m_hover(0, [this](qreal amount) { m_copy->foreground(Color::secondary.opacity(amount))->shown(amount > 0); }) {
    // The other length comes in as a new text, so that the bubble's height can follow while the two cross-fade.
    const Action toggleExpanded = [this] {
        m_isExpanded = !m_isExpanded;
        m_text = new SelectableText{{}, bodyFont, 4};
        refresh();
        m_textPlace->setView(m_text);
    };
    const Action copy = [this] {
        copyToClipboard(m_message.content);
        m_copy->title("Copied");
    };
    setViews({
        vstack(8,
               {
                   box(label({}, Font{10}.medium())->assign(m_promptName))->padding(6, 1)->assign(m_promptChip),
                   (new Disclosure{hoverAnimation})->assign(m_textPlace),
                   button(QString{}, toggleExpanded)
                       ->textFont(Font{11}.medium())
                       ->foreground(Color::secondary)
                       ->assign(m_expand),
               })
            ->padding(12, 10)
            ->maxWidth(bubbleWidth)
            ->assign(m_bubble),
        hstack(8,
               {
                   button("Copy", copy)->textFont(metaFont)->shown(false)->assign(m_copy),
                   label({}, metaFont, textTertiary)->assign(m_time),
                   label({}, metaFont, textTertiary)->assign(m_attachments),
               })
            ->padding(4, 0),
    });
    onHover([this](bool isHovering) { m_hover.animateTo(isHovering, hoverAnimation); });
    m_text = new SelectableText{{}, bodyFont, 4};
    m_textPlace->setView(m_text);
    refresh();
}

void MessageBlock::setItem(const ChatMessage& message) {
    m_message = message;
    refresh();
}

void MessageBlock::refresh() {
    const bool isUser = m_message.role == ChatMessage::Role::user;
    alignment(isUser ? Qt::AlignRight : Qt::AlignLeft);
    m_bubble->fill(isUser ? accent : selectionFill, 12)->foreground(isUser ? Color::white : textPrimary);
    m_promptChip->fill(isUser ? Color::white.opacity(0.18) : selectionFill, capsuleRadius)
        ->foreground(isUser ? Color::white.opacity(0.85) : Color::secondary)
        ->shown(m_message.promptName.has_value());
    m_promptName->setText(m_message.promptName.value_or(""));

    const qsizetype hiddenCount = isUser ? 0 : Text::count(m_message.content) - longestUncollapsed;
    const bool isCollapsible = hiddenCount > 0;
    m_text->content(m_message.content)
        ->lineLimit(isCollapsible && !m_isExpanded ? std::optional{collapsedLines} : std::nullopt);
    m_expand->title(m_isExpanded ? "Show less" : QString{"Show more · %1 more characters"}.arg(hiddenCount))
        ->shown(isCollapsible);

    m_time->setText(Dates::timeText(m_message.createdAt));
    m_attachments->shown(!m_message.attachments.isEmpty())
        ->setText("· " + Text::counted(m_message.attachments.size(), "attachment"));
}

} // namespace tolva
