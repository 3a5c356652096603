#include "sync/providers/ConversationMerge.h"

#include "core/Logger.h"
#include "core/StableSort.h"
#include "core/Text.h"
#include "core/UUID.h"
#include "sync/providers/ConversationItems.h"

namespace tolva {
namespace {

using ConversationItems::ItemId;
using ConversationItems::Kind;

const Logger logger{"ConversationSync"};

constexpr qsizetype longestPlaceholderTitle = 40;

QString placeholderTitle(const QString& content) {
    const QString line = content.trimmed().replace('\n', ' ');
    if (line.isEmpty())
        return "New chat";
    const QString start = Text::prefix(line, longestPlaceholderTitle);
    return start == line ? line : start.trimmed() + "…";
}

/// Oldest first, and a question before an answer of the same millisecond.
bool comesBefore(const ChatMessage& first, const ChatMessage& second) {
    return std::pair{first.createdAt.toMSecsSinceEpoch(), first.role} <
           std::pair{second.createdAt.toMSecsSinceEpoch(), second.role};
}

/// The conversations while changes are made to them, indexed so that no change has to search the whole history.
class WorkingList {
public:
    WorkingList(const QList<Conversation>& conversations, const QSet<QUuid>& messageIds) {
        for (const Conversation& conversation : conversations) {
            add(conversation);
            for (const ChatMessage& message : conversation.messages) {
                if (messageIds.contains(message.id))
                    m_holders.insert(message.id, conversation.id);
            }
        }
    }

    void removeConversation(const QUuid& id) {
        if (!m_conversations.contains(id))
            return;
        for (const ChatMessage& message : m_conversations.take(id).messages) {
            m_holders.remove(message.id, id);
            if (m_arrived.contains(message.id))
                m_sweptAway.insert(ItemId{Kind::message, message.id}.text());
        }
        m_touched.remove(id);
        m_didRemove = true;
    }

    void updateConversation(const QUuid& id, const SyncPayload& payload) {
        if (!m_conversations.contains(id)) {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            add({.id = id, .createdAt = TolvaJSON::date(payload[u"createdAt"]).value_or(now), .updatedAt = now});
        }
        Conversation& conversation = touch(id);
        conversation.title = payload[u"title"].toString(conversation.title);
        conversation.updatedAt = TolvaJSON::date(payload[u"updatedAt"]).value_or(conversation.updatedAt);
    }

    void removeMessage(const QUuid& id) {
        for (const QUuid& holder : m_holders.values(id))
            touch(holder).messages.removeIf([&](const ChatMessage& message) { return message.id == id; });
        m_holders.remove(id);
    }

    void putMessage(const ChatMessage& message, const QUuid& conversationId) {
        if (!m_conversations.contains(conversationId))
            add({.id = conversationId,
                 .title = placeholderTitle(message.content),
                 .createdAt = message.createdAt,
                 .updatedAt = message.createdAt});
        QList<ChatMessage>& messages = touch(conversationId).messages;
        if (m_holders.contains(message.id, conversationId)) {
            *std::ranges::find(messages, message.id, &ChatMessage::id) = message;
        } else {
            messages.append(message);
            m_holders.insert(message.id, conversationId);
        }
        m_arrived.insert(message.id);
        m_sweptAway.remove(ItemId{Kind::message, message.id}.text());
    }

    ConversationMerge finish() && {
        ConversationMerge merge{.isChanged = m_didRemove || !m_touched.isEmpty(), .sweptAway = m_sweptAway};
        for (const QUuid& id : std::as_const(m_order)) {
            if (!m_conversations.contains(id))
                continue;
            Conversation& conversation = merge.conversations.emplaceBack(m_conversations.take(id));
            if (m_touched.contains(id)) {
                stableSort(conversation.messages, comesBefore);
                merge.touched.append(conversation);
            }
        }
        return merge;
    }

private:
    void add(const Conversation& conversation) {
        m_order.append(conversation.id);
        m_conversations.insert(conversation.id, conversation);
    }

    Conversation& touch(const QUuid& id) {
        m_touched.insert(id);
        return *m_conversations.find(id);
    }

    QList<QUuid> m_order;
    QHash<QUuid, Conversation> m_conversations;
    /// The conversations that hold each message which a change names.
    QMultiHash<QUuid, QUuid> m_holders;
    QSet<QUuid> m_touched;
    QSet<QUuid> m_arrived;
    ItemIds m_sweptAway;
    bool m_didRemove = false;
};

void applyToMessage(WorkingList& list, const QUuid& id, const SyncChange& change) {
    if (change.deleted)
        return list.removeMessage(id);
    const SyncPayload payload = change.payload.value_or(SyncPayload{});
    const auto message = ConversationItems::message(id, payload);
    const auto conversationId = decodeJson<QUuid>(payload[u"conversationId"]);
    if (message && conversationId)
        list.putMessage(*message, *conversationId);
    else
        logger.error("Skipped an unreadable message payload for " + change.itemId);
}

} // namespace

ConversationMerge mergeConversations(const QList<Conversation>& conversations, const QList<SyncChange>& changes) {
    QList<std::pair<ItemId, SyncChange>> recognised;
    QSet<QUuid> messageIds;
    for (const SyncChange& change : changes) {
        const auto itemId = ItemId::parse(change.itemId);
        if (!itemId) {
            logger.error("Skipped a sync item with an unknown id " + change.itemId);
            continue;
        }
        recognised.emplaceBack(*itemId, change);
        if (itemId->kind == Kind::message)
            messageIds.insert(itemId->id);
    }

    WorkingList list{conversations, messageIds};
    for (const auto& [itemId, change] : std::as_const(recognised)) {
        if (itemId.kind == Kind::message)
            applyToMessage(list, itemId.id, change);
        else if (change.deleted)
            list.removeConversation(itemId.id);
        else if (change.payload)
            list.updateConversation(itemId.id, *change.payload);
    }
    return std::move(list).finish();
}

} // namespace tolva
