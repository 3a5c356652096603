#pragma once

#include "chat/Conversation.h"

#include <QHash>
#include <QJsonValue>

/// The form of conversations.json.
namespace tolva::ConversationsJson {

/// Version 2 is the first in which attachments keep their bytes in files of their own.
inline constexpr int currentVersion = 2;

struct Envelope {
    int version = currentVersion;
    QList<Conversation> conversations;
    /// The bytes that attachments of the older form carried inside their records, by attachment.
    QHash<QUuid, QByteArray> inlineData;
};

/// Nothing when any record is malformed.
std::optional<Envelope> decode(const QJsonValue& json);

/// Makes the whole file at the current version: sorted keys, no white space, slashes escaped. It keeps the text of
/// each conversation, so that the next call encodes only those that have changed.
class Encoder {
public:
    QByteArray encode(const QList<Conversation>& conversations);

private:
    struct Encoded {
        Conversation conversation;
        QByteArray text;
    };

    QHash<QUuid, Encoded> m_previous;
    /// Used again, because getting fresh memory for a long history costs more than filling it.
    QByteArray m_file;
};

} // namespace tolva::ConversationsJson
