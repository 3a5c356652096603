#pragma once

#include "screenshots/CaptureHistoryEntry.h"

#include <QHash>
#include <QImage>
#include <QObject>

namespace tolva {

/// The last few uploaded screenshots and recordings, kept in the user defaults, with their thumbnails in the History
/// folder.
class CaptureHistoryStore : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype capacity = 8;

    /// Newest first.
    QList<CaptureHistoryEntry> entries() const;

    /// Null when the entry has none or its file cannot be read.
    QImage thumbnail(const CaptureHistoryEntry& entry);

    /// Puts a capture first, dated now, and forgets the oldest beyond the capacity. `picture` becomes its thumbnail.
    void add(CaptureHistoryKind kind, const QString& title, const QString& link,
             const std::optional<QString>& localPath, const QImage& picture = {});

    void clearAll();

signals:
    void changed();

private:
    void keepFirst(qsizetype count, const QList<CaptureHistoryEntry>& entries);

    QHash<QString, QImage> m_thumbnails;
};

} // namespace tolva
