#include "sync/providers/AttachmentTransfer.h"

#include "chat/ConversationStore.h"
#include "core/Logger.h"
#include "gateway/TolvaAssetClient.h"

#include <QScopeGuard>

namespace tolva {
namespace {

const Logger logger{"ConversationSync"};

constexpr qsizetype uploadsPerCycle = 12;

constexpr std::pair<const char*, const char*> fileNamesByType[] = {
    {"image/png", "image.png"}, {"image/jpeg", "image.jpg"},         {"image/webp", "image.webp"},
    {"image/gif", "image.gif"}, {"application/pdf", "document.pdf"},
};

QString uploadFileName(const ChatAttachment& attachment) {
    for (const auto& [mediaType, fileName] : fileNamesByType) {
        if (attachment.mediaType == mediaType)
            return attachment.fileName.value_or(fileName);
    }
    return attachment.fileName.value_or("attachment.txt");
}

struct HeldAttachment {
    QUuid conversationId;
    ChatAttachment attachment;
};

template <class Condition>
QList<HeldAttachment> attachmentsWhere(const QList<Conversation>& conversations, Condition matches) {
    QList<HeldAttachment> found;
    for (const Conversation& conversation : conversations)
        for (const ChatMessage& message : conversation.messages)
            for (const ChatAttachment& attachment : message.attachments)
                if (matches(attachment))
                    found.append({conversation.id, attachment});
    return found;
}

} // namespace

AttachmentTransfer::AttachmentTransfer(ConversationStore& store, TolvaAssetClient& assets)
    : m_store(store), m_assets(assets) {}

void AttachmentTransfer::startUploads() {
    if (!m_isUploading)
        uploadPending(m_uploads.token());
}

void AttachmentTransfer::cancel() {
    m_uploads.cancel();
    m_downloads.cancel();
    // The account that signs in next may take them.
    m_refused.clear();
}

Task<> AttachmentTransfer::uploadPending(std::stop_token stop) {
    m_isUploading = true;
    const auto ending = qScopeGuard([this] { m_isUploading = false; });
    auto search = [conversations = m_store.conversations(), files = m_store.attachments(), refused = m_refused] {
        const auto isPending = [&](const ChatAttachment& held) {
            return !held.assetId && !refused.contains(held.id) && files.exists(held.id);
        };
        return attachmentsWhere(conversations, isPending).mid(0, uploadsPerCycle);
    };
    const auto pending = co_await inBackground(std::move(search), stop);
    for (const auto& [conversationId, attachment] : pending) {
        if (const auto assetId = co_await upload(attachment, stop))
            recordAssetId(conversationId, attachment.id, *assetId);
    }
}

Task<std::optional<QString>> AttachmentTransfer::upload(ChatAttachment attachment, std::stop_token stop) {
    const auto read = [files = m_store.attachments(), id = attachment.id] { return files.data(id); };
    const auto bytes = co_await inBackground(read, stop);
    if (!bytes)
        co_return std::nullopt;
    const auto asset =
        co_await m_assets.upload({"chat", *bytes, uploadFileName(attachment), attachment.mediaType}, stop);
    if (asset)
        co_return QString{asset->id};
    // A refused token is renewed before the next request, so it says nothing of the file.
    if (asset.error().isRefusal() && !asset.error().isUnauthorized())
        m_refused.insert(attachment.id);
    logger.error("Attachment upload failed: " + asset.error().description());
    co_return std::nullopt;
}

/// The conversation is read again, because it may have been written to or deleted during the upload.
void AttachmentTransfer::recordAssetId(const QUuid& conversationId, const QUuid& attachmentId, const QString& assetId) {
    auto conversation = m_store.conversation(conversationId);
    if (!conversation)
        return;
    for (ChatMessage& message : conversation->messages)
        for (ChatAttachment& attachment : message.attachments)
            if (attachment.id == attachmentId && !attachment.assetId)
                attachment.assetId = assetId;
    m_store.upsert(std::move(*conversation));
}

void AttachmentTransfer::scheduleDownloads(const QList<Conversation>& conversations) {
    downloadMissing(conversations, m_downloads.token());
}

Task<> AttachmentTransfer::downloadMissing(QList<Conversation> conversations, std::stop_token stop) {
    auto search = [conversations = std::move(conversations), files = m_store.attachments()] {
        const auto isMissing = [&](const ChatAttachment& held) { return held.assetId && !files.exists(held.id); };
        return attachmentsWhere(conversations, isMissing);
    };
    const auto missing = co_await inBackground(std::move(search), stop);

    QList<ChatAttachment> queue;
    for (const auto& [conversationId, attachment] : missing) {
        if (!m_inFlightDownloads.contains(attachment.id))
            queue.append(attachment);
        m_inFlightDownloads.insert(attachment.id);
    }
    const auto release = qScopeGuard([&] {
        for (const ChatAttachment& attachment : std::as_const(queue))
            m_inFlightDownloads.remove(attachment.id);
    });

    bool didArrive = false;
    while (!queue.isEmpty()) {
        didArrive |= co_await download(queue.first(), stop);
        m_inFlightDownloads.remove(queue.takeFirst().id);
    }
    if (didArrive)
        emit m_store.attachmentFilesArrived();
}

Task<bool> AttachmentTransfer::download(ChatAttachment attachment, std::stop_token stop) {
    const auto bytes = co_await m_assets.downloadData(*attachment.assetId, stop);
    if (!bytes) {
        logger.error(
            QString{"Attachment download failed for %1: %2"}.arg(*attachment.assetId, bytes.error().description()));
        co_return false;
    }
    const auto write = [files = m_store.attachments(), bytes = *bytes, id = attachment.id] {
        return files.write(bytes, id);
    };
    if (!co_await inBackground(write, stop))
        co_return false;

    // Nothing else would ever delete the file of a message that went during the download.
    const auto isThisOne = [&](const ChatAttachment& held) { return held.id == attachment.id; };
    const bool isHeld = !attachmentsWhere(m_store.conversations(), isThisOne).isEmpty();
    if (!isHeld)
        m_store.attachments().remove(attachment.id);
    co_return isHeld;
}

} // namespace tolva
