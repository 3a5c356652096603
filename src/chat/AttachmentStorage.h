#pragma once

#include "core/Result.h"

#include <QImage>
#include <QUuid>

#include <memory>

namespace tolva {

/// The bytes of chat attachments, one file each, with caches of recent bytes and thumbnails.
///
/// Copies share the caches and may be used from any thread. `write`, `data` and `thumbnail` take as long as the file
/// does, so give a copy to `inBackground`.
class AttachmentStorage {
public:
    /// The folder is made by the first write.
    explicit AttachmentStorage(QString directory);

    QString filePath(const QUuid& id) const;
    bool exists(const QUuid& id) const;

    /// A failure is logged too.
    Result<> write(const QByteArray& bytes, const QUuid& id) const;
    std::optional<QByteArray> data(const QUuid& id) const;
    void remove(const QUuid& id) const;

    /// The middle square, upright and at most `size` pixels on a side, rounded up. Nothing when the file is missing or
    /// no image.
    std::optional<QImage> thumbnail(const QUuid& id, qreal size) const;
    /// The thumbnail if it was made lately. Never reads a file.
    std::optional<QImage> cachedThumbnail(const QUuid& id, qreal size) const;

private:
    struct Caches;

    QString m_directory;
    std::shared_ptr<Caches> m_caches;
};

} // namespace tolva
