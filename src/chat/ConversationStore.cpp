#include "chat/ConversationStore.h"

#include "core/Logger.h"
#include "core/Memory.h"
#include "core/StableSort.h"

#include <QFile>

#include <map>
#include <span>

namespace tolva {
namespace {

using ConversationsJson::currentVersion;

const Logger logger{"ConversationStore"};

constexpr auto autosaveDelay = 750ms;
/// A streaming answer never pauses for long enough.
constexpr auto longestUnsaved = 5s;
/// An encoder makes the next save quick, but holds twice as much memory as the file is long.
constexpr auto encoderLifetime = 2min;

/// Conversations of the same age keep their order.
QList<Conversation> newestFirst(QList<Conversation> conversations) {
    stableSort(conversations, [](const Conversation& a, const Conversation& b) { return a.updatedAt > b.updatedAt; });
    return conversations;
}

/// The search starts at the newest, where a conversation that is being written to stands.
std::optional<qsizetype> indexOf(const QList<Conversation>& conversations, const QUuid& id) {
    const auto found = std::ranges::find(conversations, id, &Conversation::id);
    return found == conversations.end() ? std::nullopt : std::optional{found - conversations.begin()};
}

QSet<QUuid> attachmentIDs(std::span<const Conversation> conversations) {
    QSet<QUuid> ids;
    for (const Conversation& conversation : conversations)
        for (const ChatMessage& message : conversation.messages)
            for (const ChatAttachment& attachment : message.attachments)
                ids.insert(attachment.id);
    return ids;
}

QSet<QUuid> attachmentIDs(const Conversation& conversation) {
    return attachmentIDs(std::span{&conversation, 1});
}

/// False when some of the bytes have no file afterwards.
bool moveIntoFiles(const QHash<QUuid, QByteArray>& inlineData, const AttachmentStorage& attachments) {
    bool didMoveAll = true;
    for (const auto& [id, bytes] : inlineData.asKeyValueRange())
        if (!attachments.exists(id) && !attachments.write(bytes, id))
            didMoveAll = false;
    return didMoveAll;
}

} // namespace

ConversationStore::ConversationStore(const QString& directory)
    : m_attachments(directory + "/Attachments"), m_file(directory + "/conversations.json", logger),
      m_autosave(
          autosaveDelay, [this] { save(m_tasks.token()); }, longestUnsaved),
      m_dropEncoder(encoderLifetime, [this] { dropEncoder(); }) {
    if (!QFile::exists(m_file.path())) {
        m_contents.didFallBack = true;
        m_loaded.resolve();
        return;
    }
    // The future waits for this thread when it goes, before the members that the thread uses do.
    m_loading = std::async(std::launch::async, [this] {
        Contents contents = load(m_file, m_attachments);
        releaseFreeMemory(); // Parsing needs more than its result.
        onMainThread([loaded = m_loaded] { loaded.resolve(); });
        return contents;
    });
}

ConversationStore::Contents ConversationStore::load(JsonFile& file, const AttachmentStorage& attachments) {
    std::optional<ConversationsJson::Envelope> envelope;
    file.load([&](const QJsonValue& json) { return (envelope = ConversationsJson::decode(json)).has_value(); });
    if (!envelope)
        return {.didFallBack = true};

    const QList<Conversation> conversations = newestFirst(std::move(envelope->conversations));
    if (!moveIntoFiles(envelope->inlineData, attachments) || envelope->version > currentVersion)
        file.keepCopy(QString{"version%1"}.arg(envelope->version));
    if (envelope->version < currentVersion) {
        logger.info(QString{"Migrating conversations.json to v%1"}.arg(currentVersion));
        file.saveLater([conversations] { return ConversationsJson::Encoder{}.encode(conversations); });
    }
    return {conversations};
}

ConversationStore::Contents& ConversationStore::contents() const {
    if (m_loading.valid())
        m_contents = m_loading.get();
    return m_contents;
}

Task<> ConversationStore::loaded(std::stop_token stop) const {
    co_await m_loaded.wait(stop);
}

std::optional<Conversation> ConversationStore::conversation(const QUuid& id) const {
    const auto index = indexOf(conversations(), id);
    return index ? std::optional{conversations()[*index]} : std::nullopt;
}

void ConversationStore::upsert(Conversation conversation) {
    QList<Conversation>& list = contents().conversations;
    const QUuid id = conversation.id;
    const auto oldIndex = indexOf(list, id);
    QSet<QUuid> released =
        oldIndex ? attachmentIDs(list.takeAt(*oldIndex)) - attachmentIDs(conversation) : QSet<QUuid>{};

    // A list takes from its front and gives to it without moving the rest, so a long history costs nothing here.
    const auto isNewer = [&](const Conversation& other) { return other.updatedAt > conversation.updatedAt; };
    const qsizetype newIndex = std::find_if_not(list.cbegin(), list.cend(), isNewer) - list.cbegin();
    list.insert(newIndex, std::move(conversation));
    finishChange({.id = id, .keepsOrder = oldIndex == newIndex}, std::move(released));
}

void ConversationStore::remove(const QUuid& id) {
    const auto index = indexOf(conversations(), id);
    if (!index)
        return;
    const Conversation removed = contents().conversations.takeAt(*index);
    finishChange({.id = removed.id}, attachmentIDs(removed));
}

void ConversationStore::replaceAll(QList<Conversation> conversations) {
    const QList<Conversation> replaced = std::exchange(contents().conversations, newestFirst(std::move(conversations)));
    finishChange({}, attachmentIDs(replaced));
}

void ConversationStore::finishChange(const ConversationChange& change, QSet<QUuid> releasedAttachments) {
    ++m_revision;
    m_autosave.trigger();
    emit changed(change);
    purgeOrphanedAttachments(std::move(releasedAttachments));
}

void ConversationStore::purgeOrphanedAttachments(QSet<QUuid> candidates) const {
    if (candidates.isEmpty())
        return;
    for (const QUuid& id : candidates.subtract(attachmentIDs(conversations())))
        m_attachments.remove(id);
}

JsonFile::Encoder ConversationStore::encoder() {
    if (!m_encoder)
        m_encoder = std::make_shared<ConversationsJson::Encoder>();
    m_dropEncoder.trigger();
    // The file makes one write at a time, so no two threads use the encoder at once.
    return [encoder = m_encoder, snapshot = conversations()] { return encoder->encode(snapshot); };
}

void ConversationStore::dropEncoder() {
    QThreadPool::globalInstance()->start([encoder = std::move(m_encoder)]() mutable {
        encoder.reset();
        releaseFreeMemory();
    });
}

Task<Result<>> ConversationStore::save(std::stop_token stop) {
    const quint64 revision = m_revision;
    if (revision == m_savedRevision)
        co_return Result<>{};
    m_autosave.cancel();
    Result<> saved = co_await m_file.save(encoder(), stop);
    noteSave(saved, revision);
    co_return saved;
}

Result<> ConversationStore::flush() {
    // Writing an untouched list could only turn a lost history into one that looks emptied on purpose.
    if (m_revision == m_savedRevision)
        return {};
    m_autosave.cancel();
    const Result<> saved = m_file.saveNow(encoder());
    noteSave(saved, m_revision);
    return saved;
}

void ConversationStore::noteSave(const Result<>& outcome, quint64 revision) {
    if (outcome)
        m_savedRevision = std::max(m_savedRevision, revision);
    else if (revision <= m_savedRevision)
        return; // A later save has put these changes on disk.
    std::optional<Error> failure = outcome ? std::nullopt : std::optional{outcome.error()};
    if (std::exchange(m_saveFailure, std::move(failure)) != m_saveFailure)
        emit saveFailureChanged();
}

} // namespace tolva
