#pragma once

#include "core/UserDefaults.h"
#include "recording/upload/PendingRecordingUpload.h"

#include <QHash>

namespace tolva {

/// The recordings that wait for another try at their upload, kept in the user defaults.
class PendingUploadStore : public QObject {
    Q_OBJECT

public:
    explicit PendingUploadStore(UserDefaults& defaults = UserDefaults::standard());

    /// Newest first.
    const QList<PendingRecordingUpload>& pending() const { return m_pending; }
    std::optional<PendingRecordingUpload> find(const QString& id) const;

    /// Replaces an entry with the same id.
    void add(const PendingRecordingUpload& entry);
    void updateReason(const QString& id, const QString& reason);
    void updateRecordingID(const QString& id, const QString& recordingID);
    void remove(const QString& id);
    /// Removes the entry and deletes its folder.
    void deleteRecording(const QString& id);
    /// Drops the entries whose folder is gone from a recordings folder that is there.
    void pruneMissing();

    /// Which upload of a listed recording runs now. Not stored: no upload outlives the process.
    enum class Upload {
        none,
        /// The take's own, from its stop: it has not failed, and is listed only in case Tolva quits before it ends.
        take,
        retry,
    };
    Upload uploadOf(const QString& id) const { return m_uploads.value(id, Upload::none); }
    void setUpload(const QString& id, Upload upload);
    /// The recordings that did not upload: all but those whose take's own upload runs.
    qsizetype failedCount() const;

signals:
    void changed();

private:
    void load();
    void save();

    UserDefaults& m_defaults;
    QList<PendingRecordingUpload> m_pending;
    QHash<QString, Upload> m_uploads;
};

} // namespace tolva
