#pragma once

#include "core/UserDefaults.h"
#include "recording/upload/PendingRecordingUpload.h"

#include <QSet>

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
    void remove(const QString& id);
    /// Removes the entry and deletes its folder.
    void deleteRecording(const QString& id);
    /// Drops the entries whose folder is gone from a recordings folder that is there.
    void pruneMissing();

    /// Its upload runs now: a retry, or the take's own upload after its stop. Not stored: no upload outlives the
    /// process.
    bool isRetrying(const QString& id) const { return m_retrying.contains(id); }
    void setRetrying(const QString& id, bool isRetrying);

signals:
    void changed();

private:
    void load();
    void save();

    UserDefaults& m_defaults;
    QList<PendingRecordingUpload> m_pending;
    QSet<QString> m_retrying;
};

} // namespace tolva
