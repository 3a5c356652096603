#include "core/JsonFile.h"

#include "core/Files.h"
#include "core/Json.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace tolva {
namespace {

const Logger defaultLogger{"JsonFile"};

constexpr char damagedLabel[] = "corrupted";

QString backupPath(const QString& path, const QString& label) {
    for (qint64 time = QDateTime::currentSecsSinceEpoch();; ++time)
        if (const auto backup = QString{"%1.%2-%3.bak"}.arg(path, label, QString::number(time)); !QFile::exists(backup))
            return backup;
}

} // namespace

/// What the main thread and the workers share.
struct JsonFile::Writer {
    /// True when no worker was already on its way.
    bool enqueue(Encoder encode) {
        const std::scoped_lock lock{waitingMutex};
        return !std::exchange(waiting, std::move(encode));
    }

    /// Makes the waiting write, if any, and tells how the latest write went.
    Result<> drain() {
        const std::scoped_lock lock{fileMutex};
        if (const Encoder encode = takeWaiting()) {
            latest = write(encode());
            if (!latest)
                logger->error(QString{"Failed to write %1: %2"}.arg(fileName(), latest.error().message));
        }
        return latest;
    }

    Encoder takeWaiting() {
        const std::scoped_lock lock{waitingMutex};
        return std::exchange(waiting, nullptr);
    }

    Result<> write(const QByteArray& bytes) {
        if (copyOwed && QFile::exists(path) && !QFile::copy(path, backupPath(path, *copyOwed)))
            return Error{QString{"Couldn't keep a copy of “%1”, so it was not overwritten."}.arg(fileName())};
        copyOwed.reset();
        return Files::writeAtomically(path, bytes);
    }

    QString fileName() const { return QFileInfo{path}.fileName(); }

    QString path;
    const Logger* logger = nullptr;

    std::mutex waitingMutex;
    Encoder waiting;

    std::mutex fileMutex;
    std::optional<QString> copyOwed;
    Result<> latest;
};

JsonFile::JsonFile(QString path) : JsonFile(std::move(path), defaultLogger) {}

JsonFile::JsonFile(QString path, const Logger& logger) : m_writer(std::make_shared<Writer>()) {
    m_writer->logger = &logger;
    m_writer->path = std::move(path);
}

JsonFile::~JsonFile() {
    flush();
}

const QString& JsonFile::path() const {
    return m_writer->path;
}

JsonFile::Load JsonFile::load(const std::function<bool(const QJsonValue&)>& decode) {
    if (!QFile::exists(path()))
        return Load::missing;

    const auto json = [this]() -> Result<QJsonValue> {
        const auto bytes = Files::read(path());
        return bytes ? parseJson(*bytes) : bytes.error();
    }();
    if (json && decode(*json))
        return Load::loaded;

    const QString reason = json ? "Its content is not what was expected." : json.error().message;
    const QString failure = QString{"Failed to decode %1 (%2)"}.arg(m_writer->fileName(), reason);
    const QString backup = backupPath(path(), damagedLabel);
    if (QFile file{path()}; file.rename(backup)) {
        m_writer->logger->error(failure + "; backed up to " + QFileInfo{backup}.fileName());
    } else {
        m_writer->logger->error(failure + " and could not back it up: " + file.errorString());
        keepCopy(damagedLabel);
    }
    return Load::damaged;
}

void JsonFile::keepCopy(const QString& label) {
    const std::scoped_lock lock{m_writer->fileMutex};
    m_writer->copyOwed = label;
}

void JsonFile::saveLater(Encoder encode) {
    if (m_writer->enqueue(std::move(encode)))
        QThreadPool::globalInstance()->start([writer = m_writer] { std::ignore = writer->drain(); });
}

Task<Result<>> JsonFile::save(Encoder encode, std::stop_token stop) {
    throwIfCancelled(stop);
    m_writer->enqueue(std::move(encode));
    co_return co_await inBackground([writer = m_writer] { return writer->drain(); }, stop);
}

Result<> JsonFile::saveNow(Encoder encode) {
    m_writer->enqueue(std::move(encode));
    return m_writer->drain();
}

void JsonFile::flush() {
    std::ignore = m_writer->drain();
}

void JsonFile::remove() {
    m_writer->takeWaiting();
    const std::scoped_lock lock{m_writer->fileMutex};
    QFile::remove(path());
}

} // namespace tolva
