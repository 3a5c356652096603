#pragma once

#include "chat/Conversation.h"
#include "sync/SyncProviding.h"

namespace tolva {

/// A list of conversations with the server's changes folded in.
struct ConversationMerge {
    QList<Conversation> conversations = {};
    /// Those that were created or changed, and still exist.
    QList<Conversation> touched = {};
    bool isChanged = false;
    /// The messages that came with these changes and went with their conversation's deletion.
    ItemIds sweptAway = {};
};

/// Every change that can be read wins over what is there. A message that comes before its conversation gets a
/// placeholder.
ConversationMerge mergeConversations(const QList<Conversation>& conversations, const QList<SyncChange>& changes);

} // namespace tolva
