#include "chat/ConversationsJson.h"

#include "chat/JsonWriter.h"
#include "core/Dates.h"
#include "core/UUID.h"

namespace tolva::ConversationsJson {
namespace {

/// Reads records, and gathers the bytes that their attachments carry inline.
class Reader {
public:
    explicit Reader(QHash<QUuid, QByteArray>& inlineData) : m_inlineData(inlineData) {}

    template <class Record>
    bool readList(const QJsonValue& json, QList<Record>& records) {
        const QJsonArray array = json.toArray();
        records.reserve(array.size());
        return json.isArray() && std::all_of(array.begin(), array.end(), [&](const QJsonValue& element) {
                   // The ids are given so that no random ones are drawn only to be overwritten.
                   return read(element.toObject(), records.emplace_back(Record{.id = {}}));
               });
    }

private:
    bool read(const QJsonObject& json, Conversation& conversation) {
        return readField(json, "id", conversation.id) && readField(json, "title", conversation.title) &&
               readField(json, "createdAt", conversation.createdAt) &&
               readField(json, "updatedAt", conversation.updatedAt) &&
               readList(json[u"messages"], conversation.messages);
    }

    bool read(const QJsonObject& json, ChatMessage& message) {
        const QJsonValue attachments = json[u"attachments"];
        return readField(json, "id", message.id) && readField(json, "role", message.role) &&
               readField(json, "content", message.content) && readField(json, "createdAt", message.createdAt) &&
               readField(json, "apiContentOverride", message.apiContentOverride) &&
               readField(json, "promptName", message.promptName) &&
               readField(json, "promptSystemPrompt", message.promptSystemPrompt) &&
               (attachments.isUndefined() || attachments.isNull() || readList(attachments, message.attachments));
    }

    bool read(const QJsonObject& json, ChatAttachment& attachment) {
        std::optional<QString> base64;
        if (!readField(json, "id", attachment.id) || !readField(json, "mediaType", attachment.mediaType) ||
            !readField(json, "fileName", attachment.fileName) || !readField(json, "assetId", attachment.assetId) ||
            !readField(json, "data", base64))
            return false;
        if (base64)
            return readInlineData(*base64, attachment);

        std::optional<qint64> byteCount;
        if (!readField(json, "byteCount", byteCount))
            return false;
        attachment.byteCount = byteCount.value_or(0);
        return true;
    }

    bool readInlineData(const QString& base64, ChatAttachment& attachment) {
        const auto bytes = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        attachment.byteCount = bytes.decoded.size();
        m_inlineData.insert(attachment.id, bytes.decoded);
        return static_cast<bool>(bytes);
    }

    QHash<QUuid, QByteArray>& m_inlineData;
};

// The keys of each record are in alphabetical order.

void writeAttachment(JsonWriter& json, const ChatAttachment& attachment) {
    json.field("assetId", attachment.assetId);
    json.field("byteCount", attachment.byteCount);
    json.field("fileName", attachment.fileName);
    json.field("id", attachment.id);
    json.field("mediaType", attachment.mediaType);
}

void writeMessage(JsonWriter& json, const ChatMessage& message) {
    json.field("apiContentOverride", message.apiContentOverride);
    json.objects("attachments", message.attachments, writeAttachment);
    json.field("content", message.content);
    json.field("createdAt", message.createdAt);
    json.field("id", message.id);
    json.field("promptName", message.promptName);
    json.field("promptSystemPrompt", message.promptSystemPrompt);
    json.field("role", rawValue(message.role));
}

void writeConversation(JsonWriter& json, const Conversation& conversation) {
    json.field("createdAt", conversation.createdAt);
    json.field("id", conversation.id);
    json.objects("messages", conversation.messages, writeMessage);
    json.field("title", conversation.title);
    json.field("updatedAt", conversation.updatedAt);
}

QByteArray textOf(const Conversation& conversation) {
    JsonWriter json;
    json.object([&] { writeConversation(json, conversation); });
    // A copy, without the room that the writer kept for growing.
    return QByteArray{json.text().constData(), json.text().size()};
}

} // namespace

std::optional<Envelope> decode(const QJsonValue& json) {
    Envelope envelope;
    if (readField(json.toObject(), "version", envelope.version) &&
        Reader{envelope.inlineData}.readList(json[u"conversations"], envelope.conversations))
        return envelope;
    return std::nullopt;
}

QByteArray Encoder::encode(const QList<Conversation>& conversations) {
    const QHash<QUuid, Encoded> previous = std::exchange(m_previous, {});
    QByteArrayList pieces{R"({"conversations":[)"};
    for (const Conversation& conversation : conversations) {
        const auto known = previous.find(conversation.id);
        const bool isUnchanged = known != previous.end() && known->conversation == conversation;
        const QByteArray text = isUnchanged ? known->text : textOf(conversation);
        m_previous.insert(conversation.id, {conversation, text});
        if (pieces.size() > 1)
            pieces.append(",");
        pieces.append(text);
    }
    pieces.append(R"(],"version":)" + QByteArray::number(currentVersion) + '}');

    m_file.resize(0);
    for (const QByteArray& piece : std::as_const(pieces))
        m_file.append(piece);
    return m_file;
}

} // namespace tolva::ConversationsJson
