#pragma once

#include "chat/Conversation.h"

namespace tolva {

/// The conversations, in their order, whose title or any message holds the trimmed query. Case is ignored, accents are
/// not, and an empty query finds all. It reads the whole history: call it through `inBackground`.
QList<Conversation> searchConversations(const QList<Conversation>& conversations, const QString& query);

} // namespace tolva
