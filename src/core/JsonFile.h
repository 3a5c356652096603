#pragma once

#include "core/Async.h"
#include "core/Logger.h"
#include "core/Result.h"

#include <QJsonValue>

#include <functional>
#include <memory>

namespace tolva {

/// The file of a store. It is written atomically, off the main thread unless asked otherwise, and content that could
/// not be understood is never overwritten before a copy of it exists beside it.
class JsonFile {
public:
    enum class Load { loaded, missing, damaged };

    /// Gives the bytes to write. It runs on a worker thread, so it captures a copy of the store's value.
    using Encoder = std::function<QByteArray()>;

    explicit JsonFile(QString path);
    /// Reports failures through the store's own logger.
    JsonFile(QString path, const Logger& logger);
    /// Flushes.
    ~JsonFile();
    JsonFile(const JsonFile&) = delete;
    JsonFile& operator=(const JsonFile&) = delete;

    const QString& path() const;

    /// Hands the content to `decode`. When it cannot be read or parsed, or `decode` says false, the file is set
    /// aside as `<name>.corrupted-<Unix time>.bak`.
    Load load(const std::function<bool(const QJsonValue&)>& decode);

    /// Keeps the present content as `<name>.<label>-<Unix time>.bak` before it is next overwritten: for a file that
    /// holds more than this version can write back. May be called from `decode`.
    void keepCopy(const QString& label);

    /// Writes in the background. Of several writes that wait only the last is made. A failure is logged.
    void saveLater(Encoder encode);

    /// As `saveLater`, for a caller that needs to know that this content, or a newer one, is on disk.
    Task<Result<>> save(Encoder encode, std::stop_token stop);

    /// Writes before it returns: for quitting, and for small files.
    Result<> saveNow(Encoder encode);

    /// Finishes a write that is still on its way before it returns.
    void flush();

    /// Deletes the file and drops any write that is still waiting.
    void remove();

private:
    struct Writer;
    std::shared_ptr<Writer> m_writer;
};

} // namespace tolva
