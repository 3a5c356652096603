#pragma once

#include "chat/Conversation.h"
#include "sync/SyncProviding.h"

/// Conversations as sync items: one for each conversation, and one for each of its messages.
namespace tolva::ConversationItems {

enum class Kind { conversation, message };

/// What an item id names.
struct ItemId {
    Kind kind;
    QUuid id;

    QString text() const;
    static std::optional<ItemId> parse(const QString& text);
};

/// A message with neither content nor attachments, as an answer is before it begins, has no item.
SyncSnapshot snapshot(const QList<Conversation>& conversations);

/// Nothing when the payload is unreadable.
std::optional<ChatMessage> message(const QUuid& id, const SyncPayload& payload);

} // namespace tolva::ConversationItems
