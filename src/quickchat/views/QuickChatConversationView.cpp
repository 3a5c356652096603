#include "quickchat/views/QuickChatConversationView.h"

#include "chat/ChatTextEditor.h"
#include "core/Text.h"
#include "quickchat/QuickChatSettings.h"
#include "quickchat/views/AttachmentPreviews.h"
#include "quickchat/views/ChatTranscriptView.h"
#include "quickchat/views/SmallViews.h"

namespace tolva {
namespace {

using namespace DesignTokens;

/// More than three lines can hold, so that a server's whole error page is never laid out.
constexpr qsizetype errorLength = 2000;

bool isBlank(const QString& text) {
    return std::ranges::all_of(text, [](QChar character) { return character == ' ' || character == '\t'; });
}

} // namespace

QuickChatConversationView::QuickChatConversationView(QuickChatViewModel& viewModel, Action close)
    : ComposerView(viewModel, std::move(close)) {
    auto* column = vstack(0, {
                                 header(),
                                 separator(softFill),
                                 (new ChatTranscriptView{viewModel})->fillWidth()->fillHeight()->assign(m_transcript),
                                 errorRow(),
                                 separator(softFill),
                                 attachmentStrip(viewModel.attachments(), viewModel.conversationStore()),
                                 slashPalette({12, 8, 12, 0}),
                                 modelOverride({12, 4, 12, 0}),
                                 composer(),
                             });
    setContent(column, DropTargetOverlay::Size::expanded, 14, 10);
}

int QuickChatConversationView::roomForPalette() const {
    return isVisible() ? m_transcript->height() : ComposerView::roomForPalette();
}

QWidget* QuickChatConversationView::header() {
    auto* title = label({}, captionFont, secondaryInk);
    follow(&m_viewModel, &QuickChatViewModel::conversationChanged, title,
           [this, title] { title->setText(m_viewModel.activeConversation().displayTitle()); });

    auto* history = headerIconButton("clock.arrow.circlepath", "History", [this] { m_viewModel.toggleHistory(); });
    auto* newChat = headerIconButton("plus", "New chat", [this] { m_viewModel.newChat(); });
    return hstack(6, {history, spacer(), title, spacer(), newChat, pinToggleButton(QuickChatSettings::isPinned),
                      headerIconButton("xmark", "Close", m_close)})
        ->padding(8, 6);
}

QWidget* QuickChatConversationView::errorRow() {
    auto* message = label({}, bodyFont, secondaryInk)->lineLimit(3)->fillWidth();
    auto* retry = pushButton(
        "Retry",
        [this] {
            m_viewModel.retry();
            setFocus();
        },
        ControlSize::small);
    auto* row = hstack(6, {icon("exclamationmark.triangle.fill", 13, Color::orange), message, retry})
                    ->padding(12, 6)
                    ->fill(Color::orange.opacity(0.08));
    follow(&m_viewModel, &QuickChatViewModel::failureChanged, row, [this, row, message, retry] {
        const auto failure = m_viewModel.failure();
        if (failure) {
            message->setText(Text::prefix(failure->message, errorLength).trimmed());
            retry->shown(failure->canRetry);
        }
        row->shown(failure.has_value());
    });
    return row;
}

QWidget* QuickChatConversationView::composer() {
    auto* badge = box(assistantBadge(11, 6))->padding({0, 3, 0, 0});
    auto* field = box(editor("Ask follow-up", messageFont, 2)->minHeight(24)->maxHeight(180))->padding({0, 2, 0, 0});
    return hstack(8, {badge, field, hstack(10, {dictationButton(), captureButton(), sendControl()})})
        ->alignment(Qt::AlignTop)
        ->padding(12, 10);
}

QWidget* QuickChatConversationView::sendControl() {
    auto* stop = kbdHintButton("Stop", "stop.fill", KbdTone::danger, [this] {
        m_viewModel.stop();
        setFocus();
    });
    auto* send = kbdHintButton("Send", "return", KbdTone::accent, [this] {
        m_viewModel.send();
        setFocus();
    });
    auto* hint = kbdHint("Send", "return", KbdTone::muted);
    auto* control = zstack({stop, send, hint});

    const auto refresh = [this, stop, send, hint] {
        const bool isStreaming = m_viewModel.isStreaming();
        const bool hasMessage = !isBlank(m_viewModel.input()) || !m_viewModel.attachments().pending().isEmpty();
        stop->shown(isStreaming);
        send->shown(!isStreaming && hasMessage);
        hint->shown(!isStreaming && !hasMessage);
    };
    follow(&m_viewModel, &QuickChatViewModel::streamingChanged, control, refresh);
    connect(&m_viewModel, &QuickChatViewModel::inputChanged, control, refresh);
    connect(&m_viewModel.attachments(), &AttachmentManager::changed, control, refresh);
    return control;
}

} // namespace tolva
