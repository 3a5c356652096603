#include "overlay/views/ResultView.h"

#include "core/Text.h"
#include "markdown/MarkdownText.h"
#include "platform/Clipboard.h"
#include "ui/Keys.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using State = OverlayViewModel::State;
using Tone = PrimaryButton::Tone;

constexpr int minAnswerHeight = 140;
constexpr int maxAnswerHeight = 560;
/// More than three lines can hold, so that a huge selection is never laid out.
constexpr qsizetype excerptLength = 1000;

} // namespace

ResultView::ResultView(OverlayViewModel& viewModel) : Surface(Axis::vertical, 12), m_viewModel(viewModel) {
    padding(16)->fixedWidth(680);
    setViews({header(), excerpt(), answerArea(), footer()});
}

void ResultView::hideEvent(QHideEvent*) {
    m_speaker.stop();
}

QWidget* ResultView::header() {
    return hstack(8, {
                         circleIconButton("xmark", "Close", [this] { m_viewModel.discard(); }),
                         hstack(8, {spinner(12), label("Generating…", DesignTokens::captionFont, Color::secondary)})
                             ->shownWhen(stateIs(State::loading)),
                         spacer(),
                         pinButton(),
                         circleIconButton("gearshape", "Edit prompt / settings", [this] { m_viewModel.editPrompt(); }),
                     });
}

QWidget* ResultView::pinButton() {
    auto* pin = circleIconButton({}, {}, [this] { m_viewModel.togglePin(); });
    follow(&m_viewModel, &OverlayViewModel::pinChanged, pin, [this, pin] {
        const bool isPinned = m_viewModel.isPinned();
        pin->emphasised(isPinned)
            ->symbol(isPinned ? "pin.fill" : "pin")
            ->help(isPinned ? "Unpin (outside clicks will dismiss)" : "Pin (keep open)");
    });
    return pin;
}

QWidget* ResultView::excerpt() {
    auto* text = label({}, Font{13}, Color::secondary)->lineLimit(3)->fillWidth();
    follow(&m_viewModel, &OverlayViewModel::selectionChanged, text,
           [this, text] { text->setText(Text::prefix(m_viewModel.selection().text, excerptLength)); });
    return box(text)->padding(12, 10)->fill(DesignTokens::subtleFill, 10);
}

QWidget* ResultView::answerArea() {
    auto* waiting = label("Contacting Claude…", Font{13}, Color::secondary)->shownWhen(stateIs(State::loading));
    return scrollView(vstack(0, {waiting, answer(), failure()}))
        ->hugsContent()
        ->minHeight(minAnswerHeight)
        ->maxHeight(maxAnswerHeight);
}

QWidget* ResultView::answer() {
    auto* text = new MarkdownText;
    follow(&m_viewModel, &OverlayViewModel::answerChanged, text,
           [this, text] { text->setSource(m_viewModel.answer()); });
    return box(expanding(text))->padding(2, 4)->shownWhen(stateIs(State::result));
}

QWidget* ResultView::failure() {
    auto* message = label({}, Font{14})->wraps()->fillWidth();
    follow(&m_viewModel, &OverlayViewModel::stateChanged, message,
           [this, message] { message->setText(m_viewModel.errorMessage().trimmed()); });
    return hstack(8, {icon("exclamationmark.triangle.fill", 14, DesignTokens::danger), message})
        ->alignment(Qt::AlignTop)
        ->padding(2, 0)
        ->shownWhen(hasFailed());
}

QWidget* ResultView::footer() {
    auto* cancel = pushButton("Cancel", [this] { m_viewModel.stop(); }, ControlSize::large);
    auto* dismiss = pushButton("Dismiss", [this] { m_viewModel.discard(); }, ControlSize::large);
    return zstack({
        hstack(8, {spacer(), cancel})->shownWhen(stateIs(State::loading)),
        answerActions()->shownWhen(stateIs(State::result)),
        hstack(8, {spacer(), retryButton(), dismiss})->shownWhen(stateIs(State::error)),
    });
}

Surface* ResultView::answerActions() {
    auto* stop = new PrimaryButton{"Stop", {}, Tone::destructive, [this] { m_viewModel.stop(); }};
    auto* apply = new PrimaryButton{"Apply", "↵", Tone::accent, [this] { m_viewModel.apply(); }};
    onKey(apply, Qt::Key_Return, [this] { m_viewModel.apply(); });
    return hstack(
        6, {
               retryButton(),
               circleIconButton("doc.on.doc", "Copy to clipboard", [this] { copyToClipboard(m_viewModel.answer()); }),
               speechButton(),
               spacer(),
               notice(),
               stop->shownWhen(streamingIs(true)),
               apply->shownWhen(streamingIs(false)),
           });
}

QWidget* ResultView::retryButton() {
    return circleIconButton("arrow.clockwise", "Retry", [this] { m_viewModel.retry(); });
}

QWidget* ResultView::speechButton() {
    auto* speech = circleIconButton({}, {}, [this] {
        if (m_speaker.isSpeaking())
            m_speaker.stop();
        else
            m_speaker.speak(m_viewModel.answer());
    });
    follow(&m_speaker, &Speaker::speakingChanged, speech, [this, speech] {
        const bool isSpeaking = m_speaker.isSpeaking();
        speech->symbol(isSpeaking ? "stop.fill" : "speaker.wave.2")->help(isSpeaking ? "Stop" : "Read aloud");
    });
    return speech;
}

QWidget* ResultView::notice() {
    auto* text = label({}, Font{12}, DesignTokens::secondaryInk);
    auto* row = hstack(6, {icon("exclamationmark.triangle.fill", 12, Color::orange), text})->padding(6, 0);
    follow(&m_viewModel, &OverlayViewModel::noticeChanged, row, [this, text, row] {
        text->setText(m_viewModel.notice());
        row->shown(!m_viewModel.notice().isEmpty());
    });
    return row;
}

Binding<bool> ResultView::stateIs(State state) const {
    return {[this, state] { return m_viewModel.state() == state; }, &m_viewModel, &OverlayViewModel::stateChanged};
}

/// A failure stands alone, or beside the part of the answer that arrived before it.
Binding<bool> ResultView::hasFailed() const {
    return {[this] {
                return m_viewModel.state() == State::error ||
                       (m_viewModel.state() == State::result && !m_viewModel.errorMessage().isEmpty());
            },
            &m_viewModel, &OverlayViewModel::stateChanged};
}

Binding<bool> ResultView::streamingIs(bool isStreaming) const {
    return {[this, isStreaming] { return m_viewModel.isStreaming() == isStreaming; }, &m_viewModel,
            &OverlayViewModel::stateChanged};
}

} // namespace tolva
