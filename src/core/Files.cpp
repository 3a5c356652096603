#include "core/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>

namespace tolva {
namespace {

Error failure(const char* verb, const QString& path, const QString& reason) {
    return {QString{"Couldn't %1 “%2”: %3"}.arg(verb, QFileInfo{path}.fileName(), reason)};
}

} // namespace

Result<> Files::makeDirectory(const QString& path) {
    const QFileInfo folder{path};
    if (folder.isDir())
        return {};
    if (auto parent = makeDirectory(folder.absolutePath()); !parent)
        return parent;
    if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0)
        return {};
    const int reason = errno;
    if (QFileInfo{path}.isDir()) // Another thread was quicker.
        return {};
    return failure("create", path, qt_error_string(reason));
}

Result<QByteArray> Files::read(const QString& path) {
    QFile file{path};
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return bytes;
    }
    return failure("read", path, file.errorString());
}

Result<> Files::writeAtomically(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions) {
    if (auto folder = makeDirectory(QFileInfo{path}.absolutePath()); !folder)
        return folder;
    QSaveFile file{path};
    if (!file.open(QIODevice::WriteOnly))
        return failure("save", path, file.errorString());
    file.setPermissions(permissions); // Some file systems have no modes; the content matters more.
    // QSaveFile gives no reason when only a part fits on the disk, and its commit does not notice a failure to write
    // out its buffer.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failure("save", path, qt_error_string(errno));
    if (!file.commit())
        return failure("save", path, file.errorString());
    return {};
}

} // namespace tolva
