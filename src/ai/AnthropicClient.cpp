#include "ai/AnthropicClient.h"

#include "ai/MessageStream.h"
#include "ai/RequestBody.h"
#include "core/Text.h"

namespace tolva {

std::unique_ptr<DeltaStream> AnthropicClient::streamAction(const AIAction& action, const QString& input,
                                                           const QString& model) {
    return std::make_unique<MessageStream>(m_httpClient, MessageStream::Kind::action, [action, input, model] {
        const ChatTurn turn{.content = QString{action.userMessageTemplate}.replace(selectedTextPlaceholder, input)};
        return MessageStream::Request{.body = encodeRequestBody({turn}, action.systemPrompt, model),
                                      .summary = QString{"model=%1 action=%2 input=%3 chars"}.arg(
                                          model, action.name, QString::number(Text::count(input)))};
    });
}

std::unique_ptr<DeltaStream> AnthropicClient::streamChat(const QList<ChatTurn>& turns, const QString& system,
                                                         const QString& model) {
    return std::make_unique<MessageStream>(m_httpClient, MessageStream::Kind::chat, [turns, system, model] {
        return MessageStream::Request{
            .body = encodeRequestBody(turns, system, model),
            .summary = QString{"(chat) model=%1 turns=%2"}.arg(model, QString::number(turns.size()))};
    });
}

} // namespace tolva
