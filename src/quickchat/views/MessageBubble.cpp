#include "quickchat/views/MessageBubble.h"

#include "markdown/MarkdownText.h"
#include "platform/Clipboard.h"
#include "quickchat/views/AttachmentPreviews.h"
#include "quickchat/views/MessageActionIconButton.h"
#include "quickchat/views/SmallViews.h"
#include "ui/FlowLayout.h"
#include "ui/SelectableText.h"

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int previewSize = 120;
constexpr auto copyConfirmation = 1500ms;

QWidget* userAvatar() {
    return box(icon("person.fill", 10, secondaryInk))->frame(22, 22)->fill(controlFill, capsuleRadius);
}

} // namespace

MessageBubble::MessageBubble(ChatMessage message, const ConversationStore& store, MessageSpeaker& speaker, Action fork)
    : Surface(Axis::horizontal, 8), m_message(std::move(message)), m_store(store), m_speaker(speaker),
      m_fork(std::move(fork)), m_actionPresence(0,
                                                [this](qreal presence) {
                                                    for (MessageActionIconButton* action : {m_copy, m_speak, m_branch})
                                                        action->setPresence(presence);
                                                }),
      m_justCopied(copyConfirmation, [this] { refreshActions(); }) {
    alignment(Qt::AlignTop);
    build();
    connect(&speaker, &MessageSpeaker::changed, this, [this] { refreshActions(); });
    onHover([this](bool isHovered) {
        m_isHovered = isHovered;
        refreshActions();
    });
}

void MessageBubble::setItem(const ChatMessage& message) {
    m_message.content = message.content;
    const bool isOnlyNewText = m_message == message;
    m_message = message;
    if (m_answer && isOnlyNewText)
        refreshText();
    else
        build();
}

void MessageBubble::setStreaming(bool isStreaming) {
    if (std::exchange(m_isStreaming, isStreaming) != isStreaming)
        refreshText();
}

void MessageBubble::build() {
    auto* column = vstack(6, {label(isAnswer() ? "Tolva" : "You", Font{11}.semibold(), secondaryInk), attachments()});
    m_answer = isAnswer() ? new MarkdownText : nullptr;
    column->add(m_answer);
    if (!isAnswer() && m_message.promptName)
        column->add(promptAppliedChip(*m_message.promptName));
    if (!isAnswer() && !m_message.content.isEmpty())
        column->add(new SelectableText{m_message.content, messageFont});
    column->add(actionRow())->fillWidth();

    setViews({isAnswer() ? assistantBadge(10, capsuleRadius) : userAvatar(), column});
    m_actionPresence.set(0);
    refreshText();
    refreshActions();
}

QWidget* MessageBubble::attachments() const {
    if (m_message.attachments.isEmpty())
        return nullptr;
    auto* previews = new QWidget;
    auto* flow = new FlowLayout{previews, 6};
    for (const ChatAttachment& attachment : m_message.attachments)
        flow->addWidget(attachmentPreview(attachment, previewSize, m_store));
    return expanding(previews);
}

QWidget* MessageBubble::actionRow() {
    m_copy = new MessageActionIconButton{{}, {}, [this] { copy(); }};
    m_speak = new MessageActionIconButton{{}, {}, [this] { m_speaker.toggle(m_message); }};
    m_branch = new MessageActionIconButton{"arrow.triangle.branch", "Branch Chat", m_fork};
    for (const MessageActionIconButton* action : {m_copy, m_speak, m_branch})
        connect(
            action, &MessageActionIconButton::focusChanged, action, [this] { refreshActions(); }, Qt::QueuedConnection);
    return hstack(4, {m_copy->shown(isAnswer()), m_speak->shown(isAnswer()), m_branch})
        ->padding({0, 4, 0, 0})
        ->assign(m_actionRow);
}

void MessageBubble::refreshText() {
    if (m_answer) {
        const bool isAwaited = m_isStreaming && m_message.content.isEmpty();
        m_answer->setSource(isAwaited ? "…" : m_message.content);
        m_answer->setOpacity(isAwaited ? 0.6 : 1);
    }
    m_actionRow->shown(!m_isStreaming && !(m_message.content.isEmpty() && m_message.attachments.isEmpty()));
}

void MessageBubble::refreshActions() {
    const bool isCopied = m_justCopied.isPending();
    const bool isSpeaking = m_speaker.isSpeaking(m_message.id);
    m_copy->setLook(isCopied ? "checkmark" : "doc.on.doc", isCopied ? "Copied" : "Copy", isCopied);
    m_speak->setLook(isSpeaking ? "stop.fill" : "speaker.wave.2", isSpeaking ? "Stop" : "Speak", isSpeaking);

    const bool hasFocus = m_copy->hasFocus() || m_speak->hasFocus() || m_branch->hasFocus();
    if (const bool isShown = m_isHovered || isCopied || isSpeaking || hasFocus;
        isShown != (m_actionPresence.target() > 0))
        m_actionPresence.animateTo(isShown, Curve::easeOut(120ms));
}

void MessageBubble::copy() {
    copyToClipboard(m_message.content);
    m_justCopied.trigger();
    refreshActions();
}

} // namespace tolva
