#pragma once

#include "chat/Conversation.h"

namespace tolva::test {

/// A made-up history, newest first and the same every time: short questions and Markdown answers of a few paragraphs.
/// The conversation at index 7 is titled "Conversation 7".
QList<Conversation> chatHistory(int conversationCount, int messagesEach = 10);

/// The content of a conversations.json that holds them, for `Launch::files`.
QByteArray conversationsFile(const QList<Conversation>& conversations);

} // namespace tolva::test
