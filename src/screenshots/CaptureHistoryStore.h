#pragma once

#include "core/Async.h"
#include "screenshots/CaptureHistoryEntry.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>

namespace tolva {

/// The last few uploaded screenshots and recordings, kept in the user defaults, with their thumbnails in the History
/// folder.
class CaptureHistoryStore : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype capacity = 8;

    /// Newest first.
    QList<CaptureHistoryEntry> entries() const;

    /// Null when the entry has none or its file cannot be read, and while the file is read in the background, after
    /// which `thumbnailRead` is emitted.
    QImage thumbnail(const CaptureHistoryEntry& entry);

    /// Puts a capture first, dated now, and forgets the oldest beyond the capacity. `picture` becomes its thumbnail.
    void add(CaptureHistoryKind kind, const QString& title, const QString& link,
             const std::optional<QString>& localPath, const QImage& picture = {});

    void clearAll();

signals:
    void changed();
    void thumbnailRead();

private:
    void keepFirst(qsizetype count, const QList<CaptureHistoryEntry>& entries);
    Task<> read(QString fileName, std::stop_token stop);

    /// By file name; null for a file that could not be read.
    QHash<QString, QImage> m_thumbnails;
    QSet<QString> m_reading;
    TaskScope m_reads;
};

} // namespace tolva
