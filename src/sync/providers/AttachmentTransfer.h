#pragma once

#include "chat/Conversation.h"
#include "core/Async.h"

#include <QSet>

namespace tolva {

class ConversationStore;
class TolvaAssetClient;

/// Moves the files of chat attachments to and from the gateway's asset store, one at a time. A failure is logged, and
/// the file is tried again in the next cycle.
class AttachmentTransfer {
public:
    AttachmentTransfer(ConversationStore& store, TolvaAssetClient& assets);

    /// Uploads the first few files that have no asset id, and records their ids in the conversations.
    Task<> uploadPending(std::stop_token stop);

    /// Fetches the files that these conversations lack. Nobody waits for it.
    void scheduleDownloads(const QList<Conversation>& conversations);
    void cancelDownloads() { m_downloads.cancel(); }

private:
    Task<std::optional<QString>> upload(ChatAttachment attachment, std::stop_token stop);
    void recordAssetId(const QUuid& conversationId, const QUuid& attachmentId, const QString& assetId);
    Task<> downloadMissing(QList<Conversation> conversations, std::stop_token stop);
    Task<bool> download(ChatAttachment attachment, std::stop_token stop);

    ConversationStore& m_store;
    TolvaAssetClient& m_assets;
    QSet<QUuid> m_inFlightDownloads;
    TaskScope m_downloads;
};

} // namespace tolva
