#include "quickchat/views/ChatTranscriptView.h"

#include "ui/Keys.h"
#include "ui/Shadow.h"

#include <QScrollBar>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int estimatedBubbleHeight = 140;

/// A reader who stops scrolling this close to the end is taken there.
constexpr int endTolerance = 40;
constexpr auto scrollPause = 200ms;

constexpr int pillInset = 8;

class ReplyFinishedPill : public Button {
public:
    /// Room for the shadow.
    static constexpr QMargins margins{18, 14, 18, 20};

    explicit ReplyFinishedPill(Action action) : Button(std::move(action)) {
        symbol("checkmark.circle.fill", 11)->textFont(Font{11.5}.medium())->title("Reply finished")->foreground(ink);
        add(tolva::icon("chevron.down", 10, secondaryInk)->passive())->spacing(5);
        iconView()->color(success);
        padding(margins + QMargins{10, 5, 10, 5})->help("Scroll to the end of the reply");
        onHover([this](bool isOver) { m_lift.animateTo(isOver, Curve::easeOut(120ms)); });
    }

protected:
    bool hitButton(const QPoint& point) const override { return rect().marginsRemoved(margins).contains(point); }

    void paintEvent(QPaintEvent*) override {
        const QRectF resting = rect().marginsRemoved(margins);
        QRectF capsule{{}, resting.size() * std::lerp(1.0, 1.03, m_lift.value())};
        capsule.moveCenter(resting.center());

        Painter painter{this};
        const Shadow shadow = isHovered() ? Shadow{0.22, 10, 3} : Shadow{0.16, 8, 3};
        shadow.paint(painter, capsule, resting.height() / 2);
        painter.fillRounded(capsule, capsuleRadius, secondaryBackground);
        painter.strokeBorder(capsule, capsuleRadius, rule, 0.5);
        if (hasKeyboardFocus())
            painter.drawFocusRing(capsule, capsuleRadius);
    }

private:
    AnimatedValue m_lift{this};
};

} // namespace

ChatTranscriptView::ChatTranscriptView(QuickChatViewModel& viewModel)
    : LazyList(estimatedBubbleHeight, [this](const ChatMessage& message) { return makeBubble(message); }),
      m_viewModel(viewModel), m_pill(new ReplyFinishedPill{[this] { jumpToEnd(); }}),
      m_pillPresence(0, [this](qreal) { placePill(); }),
      m_jump(0,
             [this](qreal amount) {
                 verticalScrollBar()->setValue(qRound(std::lerp(m_jumpStart, verticalScrollBar()->maximum(), amount)));
             }),
      m_snapToEnd(scrollPause, [this] { scrollToEnd(); }) {
    spacing(12)->padding({12, 12, 12, 12})->followsEnd()->named("Transcript");
    m_pill->setParent(this);
    m_pill->hide();

    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::actionTriggered, this, [this] { userScrolled(); });
    onKey(this, Qt::Key_PageUp, [bar] { bar->triggerAction(QScrollBar::SliderPageStepSub); });
    onKey(this, Qt::Key_PageDown, [bar] { bar->triggerAction(QScrollBar::SliderPageStepAdd); });

    follow(&viewModel, &QuickChatViewModel::conversationChanged, this, [this] { followConversation(); });
    connect(&viewModel, &QuickChatViewModel::streamingChanged, this, [this] { followStreaming(); });
}

MessageBubble* ChatTranscriptView::makeBubble(const ChatMessage& message) {
    auto* bubble = new MessageBubble{message, m_viewModel.conversationStore(), m_speaker,
                                     [this, id = message.id] { m_viewModel.fork(id); }};
    bubble->setStreaming(isStreaming(message));
    return bubble;
}

bool ChatTranscriptView::isStreaming(const ChatMessage& message) const {
    return m_viewModel.isStreaming() && message.role == ChatMessage::Role::assistant && message.id == items().last().id;
}

void ChatTranscriptView::followConversation() {
    const Conversation conversation = m_viewModel.activeConversation();
    const bool isAnother = std::exchange(m_conversationID, conversation.id) != conversation.id;
    const bool hasNewQuestion =
        std::ranges::count(conversation.messages.mid(items().size()), ChatMessage::Role::user, &ChatMessage::role) > 0;
    m_speaker.stopUnlessAmong(conversation.messages);
    if (isAnother)
        setItems({});
    setItems(conversation.messages);
    if (isAnother || hasNewQuestion) {
        setHasUnseenReply(false);
        scrollToEnd();
    }
}

void ChatTranscriptView::followStreaming() {
    if (!m_viewModel.isStreaming() && !isNearEnd() && !m_snapToEnd.isPending())
        setHasUnseenReply(true);
    forEachRow(
        [this](MessageBubble& bubble, const ChatMessage& message) { bubble.setStreaming(isStreaming(message)); });
}

void ChatTranscriptView::userScrolled() {
    if (!isNearEnd())
        return m_snapToEnd.cancel();
    setHasUnseenReply(false);
    m_snapToEnd.trigger();
}

bool ChatTranscriptView::isNearEnd() const {
    return verticalScrollBar()->maximum() - verticalScrollBar()->sliderPosition() <= endTolerance;
}

void ChatTranscriptView::jumpToEnd() {
    setHasUnseenReply(false);
    m_jumpStart = verticalScrollBar()->value();
    m_jump.set(0);
    m_jump.animateTo(1, Curve::easeOut(250ms), [this] { scrollToEnd(); });
}

void ChatTranscriptView::setHasUnseenReply(bool hasOne) {
    if (hasOne != (m_pillPresence.target() > 0))
        m_pillPresence.animateTo(hasOne, Curve::spring(350ms, 0.75));
}

void ChatTranscriptView::placePill() {
    const qreal presence = m_pillPresence.value();
    const QSize size = fittingSize(m_pill);
    const int restingTop = height() - pillInset + ReplyFinishedPill::margins.bottom() - size.height();
    m_pill->setGeometry({{(width() - size.width()) / 2, qRound(std::lerp(height(), restingTop, presence))}, size});
    m_pill->opacity(std::clamp(presence, 0.0, 1.0))->shown(presence > 0);
}

void ChatTranscriptView::resizeEvent(QResizeEvent* event) {
    LazyList::resizeEvent(event);
    placePill();
}

} // namespace tolva
