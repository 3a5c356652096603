#include "screenshots/CaptureHistoryStore.h"

#include "core/Files.h"
#include "core/Paths.h"
#include "core/Setting.h"
#include "core/UUID.h"
#include "platform/ImageEncoding.h"
#include "screenshots/Thumbnail.h"

#include <QFile>

namespace tolva {
namespace {

const Setting<QList<CaptureHistoryEntry>> storedEntries{"captureHistory.entries"};

constexpr int thumbnailHeight = 44;
constexpr double thumbnailQuality = 0.8;

QString thumbnailPath(const QString& fileName) {
    return Paths::dataDirectory() + "/History/" + fileName;
}

/// The name of the file; none when it could not be written.
std::optional<QString> writeThumbnail(const QImage& picture, const QString& id) {
    if (picture.isNull())
        return std::nullopt;
    const QSize size(qMax(picture.width() * thumbnailHeight / picture.height(), 1), thumbnailHeight);
    const auto jpeg = ImageEncoding::jpegData(thumbnailOf(picture, picture.rect(), size), thumbnailQuality);
    const QString fileName = id + ".jpg";
    return jpeg && Files::writeAtomically(thumbnailPath(fileName), *jpeg) ? std::optional{fileName} : std::nullopt;
}

} // namespace

QList<CaptureHistoryEntry> CaptureHistoryStore::entries() const {
    return storedEntries.get();
}

QImage CaptureHistoryStore::thumbnail(const CaptureHistoryEntry& entry) {
    if (!entry.thumbnailFile)
        return {};
    const QString& fileName = *entry.thumbnailFile;
    if (const auto known = m_thumbnails.constFind(fileName); known != m_thumbnails.cend())
        return *known;
    if (!m_reading.contains(fileName)) {
        m_reading.insert(fileName);
        read(fileName, m_reads.token());
    }
    return {};
}

Task<> CaptureHistoryStore::read(QString fileName, std::stop_token stop) {
    QImage image = co_await inBackground([path = thumbnailPath(fileName)] { return QImage{path}; }, stop);
    // Unless its entry has been dropped meanwhile.
    if (!m_reading.remove(fileName))
        co_return;
    m_thumbnails.insert(fileName, std::move(image));
    emit thumbnailRead();
}

void CaptureHistoryStore::add(CaptureHistoryKind kind, const QString& title, const QString& link,
                              const std::optional<QString>& localPath, const QImage& picture) {
    const QString id = UUID::text(QUuid::createUuid());
    QList<CaptureHistoryEntry> all = entries();
    all.prepend({id, kind, title, link, QDateTime::currentDateTime(), localPath, writeThumbnail(picture, id)});
    keepFirst(capacity, all);
}

void CaptureHistoryStore::clearAll() {
    keepFirst(0, entries());
}

void CaptureHistoryStore::keepFirst(qsizetype count, const QList<CaptureHistoryEntry>& entries) {
    for (const CaptureHistoryEntry& dropped : entries.mid(count)) {
        if (dropped.thumbnailFile) {
            m_thumbnails.remove(*dropped.thumbnailFile);
            m_reading.remove(*dropped.thumbnailFile);
            QFile::remove(thumbnailPath(*dropped.thumbnailFile));
        }
    }
    storedEntries.set(entries.mid(0, count));
    emit changed();
}

} // namespace tolva
