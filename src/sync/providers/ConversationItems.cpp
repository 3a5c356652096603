#include "sync/providers/ConversationItems.h"

#include "core/Dates.h"
#include "core/UUID.h"

namespace tolva::ConversationItems {
namespace {

QLatin1StringView prefix(Kind kind) {
    return QLatin1StringView{kind == Kind::conversation ? "conv:" : "msg:"};
}

QJsonObject attachmentPayload(const ChatAttachment& attachment) {
    QJsonObject json;
    writeField(json, "id", attachment.id);
    writeField(json, "mediaType", attachment.mediaType);
    writeField(json, "byteCount", attachment.byteCount);
    writeField(json, "fileName", attachment.fileName);
    writeField(json, "assetId", attachment.assetId);
    return json;
}

std::optional<ChatAttachment> attachmentFrom(const QJsonValue& json) {
    const auto id = decodeJson<QUuid>(json[u"id"]);
    if (!id || !json[u"mediaType"].isString())
        return std::nullopt;
    return ChatAttachment{.id = *id,
                          .mediaType = json[u"mediaType"].toString(),
                          .fileName = decodeJson<QString>(json[u"fileName"]),
                          .byteCount = TolvaJSON::truncated(json[u"byteCount"]).value_or(0),
                          .assetId = decodeJson<QString>(json[u"assetId"])};
}

SyncPayload payloadFor(const Conversation& conversation) {
    return {{"title", conversation.title},
            {"createdAt", Dates::isoText(conversation.createdAt)},
            {"updatedAt", Dates::isoText(conversation.updatedAt)}};
}

SyncPayload payloadFor(const ChatMessage& message, const QUuid& conversationId) {
    SyncPayload payload;
    writeField(payload, "conversationId", conversationId);
    writeField(payload, "role", message.role);
    writeField(payload, "content", message.content);
    writeField(payload, "createdAt", Dates::isoText(message.createdAt));
    writeField(payload, "apiContentOverride", message.apiContentOverride);
    writeField(payload, "promptName", message.promptName);
    writeField(payload, "promptSystemPrompt", message.promptSystemPrompt);
    QJsonArray attachments;
    for (const ChatAttachment& attachment : message.attachments)
        attachments.append(attachmentPayload(attachment));
    if (!attachments.isEmpty())
        payload["attachments"] = attachments;
    return payload;
}

} // namespace

QString ItemId::text() const {
    return prefix(kind) + UUID::text(id);
}

std::optional<ItemId> ItemId::parse(const QString& text) {
    for (const Kind kind : {Kind::conversation, Kind::message}) {
        if (const auto id =
                text.startsWith(prefix(kind)) ? UUID::parse(text.sliced(prefix(kind).size())) : std::nullopt)
            return ItemId{kind, *id};
    }
    return std::nullopt;
}

SyncSnapshot snapshot(const QList<Conversation>& conversations) {
    return [conversations](const ItemVisitor& visit, const std::optional<ItemIds>& wanted) {
        QSet<QUuid> wantedIds;
        for (const QString& text : wanted.value_or(ItemIds{})) {
            if (const auto itemId = ItemId::parse(text))
                wantedIds.insert(itemId->id);
        }
        const auto isWanted = [&](const QUuid& id) { return !wanted || wantedIds.contains(id); };

        for (const Conversation& conversation : conversations) {
            if (isWanted(conversation.id))
                visit(ItemId{Kind::conversation, conversation.id}.text(), payloadFor(conversation));
            for (const ChatMessage& message : conversation.messages) {
                if (isWanted(message.id) && !(message.content.isEmpty() && message.attachments.isEmpty()))
                    visit(ItemId{Kind::message, message.id}.text(), payloadFor(message, conversation.id));
            }
        }
    };
}

std::optional<ChatMessage> message(const QUuid& id, const SyncPayload& payload) {
    const auto role = decodeJson<ChatMessage::Role>(payload[u"role"]);
    if (!role)
        return std::nullopt;
    QList<ChatAttachment> attachments;
    for (const QJsonArray elements = payload[u"attachments"].toArray(); const auto& element : elements) {
        if (const auto attachment = attachmentFrom(element))
            attachments.append(*attachment);
    }
    return ChatMessage{.id = id,
                       .role = *role,
                       .content = payload[u"content"].toString(),
                       .createdAt = TolvaJSON::date(payload[u"createdAt"]).value_or(QDateTime::currentDateTimeUtc()),
                       .attachments = attachments,
                       .apiContentOverride = decodeJson<QString>(payload[u"apiContentOverride"]),
                       .promptName = decodeJson<QString>(payload[u"promptName"]),
                       .promptSystemPrompt = decodeJson<QString>(payload[u"promptSystemPrompt"])};
}

} // namespace tolva::ConversationItems
