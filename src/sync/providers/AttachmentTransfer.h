#pragma once

#include "chat/Conversation.h"
#include "core/Async.h"

#include <QSet>

namespace tolva {

class ConversationStore;
class TolvaAssetClient;

/// Moves the files of chat attachments to and from the gateway's asset store, one at a time, beside the sync cycles and
/// without holding them up. A failure is logged, and the file is tried again later; one that the gateway refused waits
/// for the next launch or sign-in.
class AttachmentTransfer {
public:
    AttachmentTransfer(ConversationStore& store, TolvaAssetClient& assets);

    /// Uploads the first few files that have no asset id, unless an earlier pass is still at it, and records their ids
    /// in the conversations, which then go out with a later cycle. Nobody waits for it.
    void startUploads();

    /// Fetches the files that these conversations lack. Nobody waits for it.
    void scheduleDownloads(const QList<Conversation>& conversations);

    /// Ends the transfers under way, as the account signs out.
    void cancel();

private:
    Task<> uploadPending(std::stop_token stop);
    Task<std::optional<QString>> upload(ChatAttachment attachment, std::stop_token stop);
    void recordAssetId(const QUuid& conversationId, const QUuid& attachmentId, const QString& assetId);
    Task<> downloadMissing(QList<Conversation> conversations, std::stop_token stop);
    Task<bool> download(ChatAttachment attachment, std::stop_token stop);

    ConversationStore& m_store;
    TolvaAssetClient& m_assets;
    QSet<QUuid> m_inFlightDownloads;
    bool m_isUploading = false;
    /// The gateway would refuse them again, so they are not offered again while the account stays signed in, and do
    /// not take the places of others.
    QSet<QUuid> m_refused;
    TaskScope m_uploads;
    TaskScope m_downloads;
};

} // namespace tolva
