#pragma once

#include "chat/AttachmentStorage.h"
#include "chat/ConversationsJson.h"
#include "core/Debounce.h"
#include "core/JsonFile.h"
#include "core/Paths.h"

#include <QObject>
#include <QSet>

#include <future>

namespace tolva {

/// What one operation did to the list of conversations.
struct ConversationChange {
    /// The one conversation that was added, replaced or removed. Nothing when any may have been.
    std::optional<QUuid> id{};
    /// The list has the same conversations in the same order as before, as it has while an answer streams in.
    bool keepsOrder = false;

    bool affects(const QUuid& conversationID) const { return !id || id == conversationID; }
};

/// Every saved conversation, kept in conversations.json, and the files of their attachments.
///
/// The file is read on another thread, so that a long history does not hold up the launch. That shows only in time:
/// whatever is asked of the store before the file has been read waits for it.
class ConversationStore : public QObject {
    Q_OBJECT

public:
    explicit ConversationStore(const QString& directory = Paths::dataDirectory());

    /// Lets a caller that runs at launch wait for the file without blocking.
    Task<> loaded(std::stop_token stop) const;

    /// Newest `updatedAt` first. A copy is a snapshot that costs nothing to take and may go to another thread; the next
    /// change pays for it by copying the list, so do not take one on every change.
    const QList<Conversation>& conversations() const { return contents().conversations; }
    std::optional<Conversation> conversation(const QUuid& id) const;
    const AttachmentStorage& attachments() const { return m_attachments; }

    /// Whether conversations.json was missing or damaged at launch. A conversation that is absent then was lost, not
    /// deleted.
    bool didFallBack() const { return contents().didFallBack; }

    // Each of these emits `changed` once, and deletes the attachment files that it left without a conversation.

    /// Adds the conversation, or replaces the one with its id, ahead of all that are not newer.
    void upsert(Conversation conversation);
    /// Does nothing for an unknown id.
    void remove(const QUuid& id);
    /// For many changes at once.
    void replaceAll(QList<Conversation> conversations);

    // Changes are written by themselves shortly after they pause, and every few seconds while they go on.

    /// Succeeds once every change made so far is on disk.
    Task<Result<>> save(std::stop_token stop);
    /// As `save`, but blocks: for quitting. Destroying the store does not save it.
    Result<> flush();

    /// Why changes are not on disk, from a failed save, whoever asked for it, until one succeeds. Each later change
    /// tries again.
    const std::optional<Error>& saveFailure() const { return m_saveFailure; }

signals:
    void changed(const tolva::ConversationChange& change);
    /// Emitted by whoever stored the missing file of a saved attachment. The list is unchanged.
    void attachmentFilesArrived();
    void saveFailureChanged();

private:
    struct Contents {
        QList<Conversation> conversations;
        bool didFallBack = false;
    };

    static Contents load(JsonFile& file, const AttachmentStorage& attachments);
    Contents& contents() const;
    void finishChange(const ConversationChange& change, QSet<QUuid> releasedAttachments);
    void purgeOrphanedAttachments(QSet<QUuid> candidates) const;
    JsonFile::Encoder encoder();
    void dropEncoder();
    void noteSave(const Result<>& outcome, quint64 revision);

    AttachmentStorage m_attachments;
    JsonFile m_file;
    Completion<> m_loaded;
    mutable std::future<Contents> m_loading;
    mutable Contents m_contents;
    quint64 m_revision = 0;
    quint64 m_savedRevision = 0;
    std::optional<Error> m_saveFailure;
    std::shared_ptr<ConversationsJson::Encoder> m_encoder;
    Debounce m_autosave;
    Debounce m_dropEncoder;
    TaskScope m_tasks;
};

} // namespace tolva
