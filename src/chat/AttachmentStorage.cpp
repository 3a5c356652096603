#include "chat/AttachmentStorage.h"

#include "core/Files.h"
#include "core/Logger.h"
#include "core/UUID.h"
#include "platform/ImageEncoding.h"

#include <QCache>
#include <QFile>
#include <QtMath>

#include <mutex>

namespace tolva {
namespace {

const Logger logger{"AttachmentStorage"};

constexpr qsizetype maxCachedBytes = 32 << 20;
constexpr qsizetype maxCachedThumbnails = 200;

/// Drops the values that were used longest ago when their costs exceed the limit. For any thread.
template <class Key, class Value>
class Cache {
public:
    explicit Cache(qsizetype maxCost) : m_values(maxCost) {}

    std::optional<Value> find(const Key& key) {
        const std::scoped_lock lock{m_mutex};
        const Value* value = m_values.object(key);
        return value ? std::optional{*value} : std::nullopt;
    }

    void insert(const Key& key, const Value& value, qsizetype cost = 1) {
        const std::scoped_lock lock{m_mutex};
        m_values.insert(key, new Value(value), cost);
    }

    void remove(const Key& key) {
        const std::scoped_lock lock{m_mutex};
        m_values.remove(key);
    }

private:
    std::mutex m_mutex;
    QCache<Key, Value> m_values;
};

} // namespace

struct AttachmentStorage::Caches {
    Cache<QUuid, QByteArray> bytes{maxCachedBytes};
    Cache<std::pair<QUuid, int>, QImage> thumbnails{maxCachedThumbnails};
};

AttachmentStorage::AttachmentStorage(QString directory)
    : m_directory(std::move(directory)), m_caches(std::make_shared<Caches>()) {}

QString AttachmentStorage::filePath(const QUuid& id) const {
    return m_directory + '/' + UUID::text(id);
}

bool AttachmentStorage::exists(const QUuid& id) const {
    return QFile::exists(filePath(id));
}

Result<> AttachmentStorage::write(const QByteArray& bytes, const QUuid& id) const {
    const Result<> written = Files::writeAtomically(filePath(id), bytes);
    if (written)
        m_caches->bytes.insert(id, bytes, bytes.size());
    else
        logger.error(QString{"Failed to write attachment %1: %2"}.arg(UUID::text(id), written.error().message));
    return written;
}

std::optional<QByteArray> AttachmentStorage::data(const QUuid& id) const {
    if (auto cached = m_caches->bytes.find(id))
        return cached;
    const auto bytes = Files::read(filePath(id));
    if (!bytes)
        return std::nullopt;
    m_caches->bytes.insert(id, *bytes, bytes->size());
    return *bytes;
}

void AttachmentStorage::remove(const QUuid& id) const {
    m_caches->bytes.remove(id);
    QFile::remove(filePath(id));
}

std::optional<QImage> AttachmentStorage::thumbnail(const QUuid& id, qreal size) const {
    if (auto cached = cachedThumbnail(id, size))
        return cached;
    const auto bytes = Files::read(filePath(id));
    auto image = bytes ? ImageEncoding::squareThumbnail(*bytes, qCeil(size)) : std::nullopt;
    if (image)
        m_caches->thumbnails.insert({id, qCeil(size)}, *image);
    return image;
}

std::optional<QImage> AttachmentStorage::cachedThumbnail(const QUuid& id, qreal size) const {
    return m_caches->thumbnails.find({id, qCeil(size)});
}

} // namespace tolva
