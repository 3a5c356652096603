#include "quickchat/QuickChatService.h"

#include "core/Text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QSysInfo>

namespace tolva::QuickChatService {
namespace {

/// Names the system, so that answers about the desktop are for this one.
const QString& defaultSystemPrompt() {
    static const QString prompt =
        QString{"You are Tolva Chat, a helpful assistant running inside the Tolva app on Linux (%1). Respond "
                "conversationally. Use markdown for formatting (code blocks with language tags, bold, lists). Be "
                "concise by default — expand when asked."}
            .arg(QSysInfo::prettyProductName());
    return prompt;
}

constexpr auto titleSystemPrompt =
    "You generate very short chat titles. Respond with 2–5 words summarizing the user's message. No quotes, no "
    "punctuation at the end, no preamble. Match the language of the input (e.g. Turkish input → Turkish title).";

constexpr qsizetype provisionalTitleLength = 40;
constexpr qsizetype titleLength = 48;
constexpr qsizetype titleAnswerLength = 4 * titleLength;

QString cutTo(const QString& text, qsizetype length) {
    const QString kept = Text::prefix(text, length);
    return kept.size() == text.size() ? text : kept.trimmed() + "…";
}

void attach(ChatTurn& turn, const ChatAttachment& attachment, const QByteArray& bytes) {
    if (!attachment.isImage() && attachment.mediaType != "application/pdf") {
        QStringDecoder decode{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
        if (const QString text = decode(bytes); !decode.hasError())
            turn.textFiles.append({attachment.fileName.value_or("attachment.txt"), text});
    } else if (bytes.isEmpty()) {
        return;
    } else if (attachment.isImage()) {
        turn.images.append({attachment.mediaType, bytes});
    } else {
        turn.documents.append({attachment.mediaType, bytes, attachment.fileName});
    }
}

bool isEmpty(const ChatTurn& turn) {
    return turn.images.isEmpty() && turn.documents.isEmpty() && turn.textFiles.isEmpty() &&
           turn.content.trimmed().isEmpty();
}

} // namespace

QList<ChatTurn> turns(const QList<ChatMessage>& messages, const AttachmentStorage& storage) {
    QList<ChatTurn> result;
    for (const ChatMessage& message : messages) {
        ChatTurn turn{message.role == ChatMessage::Role::user ? ChatTurn::Role::user : ChatTurn::Role::assistant,
                      message.apiContentOverride.value_or(message.content)};
        for (const ChatAttachment& attachment : message.attachments)
            if (const auto bytes = storage.data(attachment.id))
                attach(turn, attachment, *bytes);
        if (!isEmpty(turn))
            result.append(std::move(turn));
    }
    return result;
}

QString systemPrompt(const QList<ChatMessage>& messages) {
    const auto question =
        std::ranges::find(messages.rbegin(), messages.rend(), ChatMessage::Role::user, &ChatMessage::role);
    return question == messages.rend() ? defaultSystemPrompt()
                                       : question->promptSystemPrompt.value_or(defaultSystemPrompt());
}

QString provisionalTitle(const QString& text) {
    return text.isEmpty() ? "Screenshot" : cutTo(text.trimmed().replace('\n', ' '), provisionalTitleLength);
}

Task<Result<QString>> title(AIClient& client, QString text, QString model, std::stop_token stop) {
    const auto stream = client.streamChat({{.content = text}}, titleSystemPrompt, model);
    QString received;
    while (const auto delta = co_await stream->next(stop)) {
        received += *delta;
        if (Text::count(received) > titleAnswerLength)
            co_return cleanTitle(received);
    }
    if (!stream->outcome())
        co_return Error{stream->outcome().error()};
    co_return cleanTitle(received);
}

QString cleanTitle(const QString& raw) {
    static const QRegularExpression outerQuotes{R"(\A["'“”‘’]+|["'“”‘’]+\z)"};
    static const QRegularExpression lineBreak{R"(\v)"};
    return cutTo(raw.trimmed().remove(outerQuotes).split(lineBreak, Qt::SkipEmptyParts).join(' '), titleLength);
}

} // namespace tolva::QuickChatService
