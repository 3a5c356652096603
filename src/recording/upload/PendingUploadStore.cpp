#include "recording/upload/PendingUploadStore.h"

#include "core/Logger.h"
#include "recording/RecordingFolder.h"

#include <QDir>
#include <QFileInfo>

namespace tolva {

namespace {

const Logger logger{"PendingUploads"};

constexpr auto pendingKey = "recordings.pendingUploads";

auto hasID(const QString& id) {
    return [id](const PendingRecordingUpload& entry) { return entry.id == id; };
}

} // namespace

PendingUploadStore::PendingUploadStore(UserDefaults& defaults) : m_defaults(defaults) {
    load();
    pruneMissing();
}

std::optional<PendingRecordingUpload> PendingUploadStore::find(const QString& id) const {
    const auto entry = std::ranges::find_if(m_pending, hasID(id));
    return entry == m_pending.end() ? std::nullopt : std::optional{*entry};
}

void PendingUploadStore::add(const PendingRecordingUpload& entry) {
    m_pending.removeIf(hasID(entry.id));
    m_pending.prepend(entry);
    save();
    logger.info("Kept " + entry.id + " for retry: " + entry.reason);
}

void PendingUploadStore::updateReason(const QString& id, const QString& reason) {
    if (const auto entry = std::ranges::find_if(m_pending, hasID(id)); entry != m_pending.end()) {
        entry->reason = reason;
        save();
    }
}

void PendingUploadStore::updateRecordingID(const QString& id, const QString& recordingID) {
    if (const auto entry = std::ranges::find_if(m_pending, hasID(id)); entry != m_pending.end()) {
        entry->recordingID = recordingID;
        save();
    }
}

void PendingUploadStore::remove(const QString& id) {
    if (m_pending.removeIf(hasID(id)) > 0)
        save();
}

void PendingUploadStore::deleteRecording(const QString& id) {
    if (const auto entry = find(id))
        RecordingFolder::remove(entry->directoryPath, {});
    remove(id);
}

void PendingUploadStore::pruneMissing() {
    // A folder on a drive or share that is not mounted yet is not gone: then its recordings folder is missing too.
    const auto isGone = [](const PendingRecordingUpload& entry) {
        const QFileInfo folder{entry.directoryPath};
        return !folder.exists() && folder.dir().exists();
    };
    if (m_pending.removeIf(isGone) > 0)
        save();
}

void PendingUploadStore::setUpload(const QString& id, Upload upload) {
    if (upload == Upload::none)
        m_uploads.remove(id);
    else
        m_uploads.insert(id, upload);
    emit changed();
}

qsizetype PendingUploadStore::failedCount() const {
    return std::ranges::count_if(m_pending, [this](const auto& entry) { return uploadOf(entry.id) != Upload::take; });
}

void PendingUploadStore::load() {
    if (!m_defaults.contains(pendingKey))
        return;
    if (auto stored = decodeJson<QList<PendingRecordingUpload>>(m_defaults.value(pendingKey))) {
        m_pending = std::move(*stored);
    } else {
        logger.error("Pending decode failed: it is not a list of whole entries");
        m_defaults.setAside(pendingKey);
    }
}

void PendingUploadStore::save() {
    m_defaults.setValue(pendingKey, encodeJson(m_pending));
    emit changed();
}

} // namespace tolva
