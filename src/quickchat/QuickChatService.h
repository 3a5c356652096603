#pragma once

#include "ai/AIClient.h"
#include "chat/AttachmentStorage.h"
#include "chat/Conversation.h"

/// Translates between conversations and what the model is sent.
namespace tolva::QuickChatService {

/// The messages with their attachments' bytes. The API refuses what is empty, so attachments that cannot be read are
/// left out, and so are messages with nothing in them. It reads files: call it through `inBackground`.
QList<ChatTurn> turns(const QList<ChatMessage>& messages, const AttachmentStorage& storage);

/// That of the prompt applied to the latest question, else the default one.
QString systemPrompt(const QList<ChatMessage>& messages);

/// What a conversation that begins with `text` is called until the model has named it.
QString provisionalTitle(const QString& text);

/// Asks the model for that name. It may be empty.
Task<Result<QString>> title(AIClient& client, QString text, QString model, std::stop_token stop);

/// One short line, without the quotation marks that models put around it.
QString cleanTitle(const QString& raw);

} // namespace tolva::QuickChatService
