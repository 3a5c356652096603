#include "ai/RequestBody.h"

#include "core/Json.h"

namespace tolva {
namespace {

constexpr int maxTokens = 2048;

QJsonObject textBlock(const QString& text) {
    return {{"type", "text"}, {"text", text}};
}

QJsonObject binaryBlock(const QString& type, const QString& mediaType, const QByteArray& data) {
    const QByteArray base64 = data.toBase64();
    return {{"type", type},
            {"source", QJsonObject{{"type", "base64"}, {"media_type", mediaType}, {"data", QLatin1String(base64)}}}};
}

QJsonValue content(const ChatTurn& turn) {
    QJsonArray blocks;
    for (const auto& document : turn.documents) {
        QJsonObject block = binaryBlock("document", document.mediaType, document.data);
        if (document.name)
            block["title"] = *document.name;
        blocks.append(block);
    }
    for (const auto& image : turn.images)
        blocks.append(binaryBlock("image", image.mediaType, image.data));
    for (const auto& file : turn.textFiles)
        blocks.append(textBlock("<file name=\"" + file.name + "\">\n" + file.content + "\n</file>"));

    if (blocks.isEmpty())
        return turn.content;
    if (!turn.content.isEmpty())
        blocks.append(textBlock(turn.content));
    return blocks;
}

QJsonObject message(const ChatTurn& turn) {
    return {{"role", turn.role == ChatTurn::Role::user ? "user" : "assistant"}, {"content", content(turn)}};
}

} // namespace

QByteArray encodeRequestBody(const QList<ChatTurn>& turns, const QString& system, const QString& model) {
    QJsonArray messages;
    for (const ChatTurn& turn : turns)
        messages.append(message(turn));
    const QJsonObject body{
        {"model", model}, {"max_tokens", maxTokens}, {"system", system}, {"stream", true}, {"messages", messages}};
    return jsonText(body);
}

} // namespace tolva
