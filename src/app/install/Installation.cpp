#include "app/install/Installation.h"

#include "app/install/RunToEnd.h"
#include "core/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QVersionNumber>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tolva {
namespace {

constexpr char programFile[] = "bin/tolva";
constexpr char plugInFile[] = "lib/tolva/libtolva_media.so";
/// Not one of `files()`: archives leave it out, and each installation writes its own.
constexpr char versionFile[] = "version";
/// More than any version takes.
constexpr qint64 longestVersionFile = 64;
constexpr QLatin1StringView versionPrefix{"Tolva "};

bool move(const QString& from, const QString& to, unsigned flags = 0) {
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                       flags) == 0;
}

/// Whatever was at `target` ends up at `staged` or at `aside`.
Result<> swapIn(const QString& staged, const QString& target, const QString& aside) {
    if (move(staged, target, RENAME_EXCHANGE))
        return {};
    // There is nothing to exchange with yet, or the file system cannot do it (NFS).
    const bool movedAside = move(target, aside);
    if (move(staged, target))
        return {};
    const Error failure{QString{"Couldn't replace “%1”: %2"}.arg(target, qt_error_string(errno))};
    if (movedAside)
        move(aside, target);
    return failure;
}

/// Without this, a power cut could keep the rename and lose the content.
Result<> flushToDisk(const QString& path) {
    QFile file{path};
    if (file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) == 0)
        return {};
    return Error{QString{"Couldn't save “%1”: %2"}.arg(QFileInfo{path}.fileName(), qt_error_string(errno))};
}

QString resolved(const QString& path) {
    const QFileInfo file{path};
    return file.exists() ? file.canonicalFilePath() : resolved(file.absolutePath()) + '/' + file.fileName();
}

} // namespace

QStringList Installation::files() {
    return {programFile, plugInFile};
}

Installation Installation::running() {
    return {QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..")};
}

Installation Installation::perUser() {
    return {resolved(userPrefix() + "/opt/tolva")};
}

QString Installation::program() const {
    return root + '/' + programFile;
}

bool Installation::isBuildFolder() const {
    return QFile::exists(root + "/CMakeCache.txt");
}

Result<QString> Installation::reportedVersion() const {
    const auto output = runToEnd(program(), {"--version"});
    if (!output)
        return output.error();
    if (!output->startsWith(versionPrefix))
        return Error{QString{"“%1” is not Tolva."}.arg(program())};
    return output->sliced(versionPrefix.size());
}

std::optional<QString> Installation::recordedVersion() const {
    QFile file{root + '/' + versionFile};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString version = QString::fromLatin1(file.read(longestVersionFile)).trimmed();
    return QVersionNumber::fromString(version).isNull() ? std::nullopt : std::optional{version};
}

Result<> Installation::recordVersion(const QString& version) const {
    return Files::writeAtomically(root + '/' + versionFile, version.toLatin1() + '\n');
}

Result<> Installation::replace(const std::function<Result<>(const Installation&)>& fill) const {
    const QString parent = QFileInfo{root}.absolutePath();
    if (auto made = Files::makeDirectory(parent); !made)
        return made;
    const QTemporaryDir scratch{parent + "/.tolva-XXXXXX"};
    if (!scratch.isValid())
        return Error{QString{"Couldn't write to “%1”: %2"}.arg(parent, scratch.errorString())};

    const Installation staged{scratch.filePath("new")};
    if (auto made = Files::makeDirectory(staged.root); !made)
        return made;
    if (auto filled = fill(staged); !filled)
        return filled;
    for (const QString& file : files()) {
        if (auto flushed = flushToDisk(staged.root + '/' + file); !flushed)
            return flushed;
    }
    return swapIn(staged.root, root, scratch.filePath("old"));
}

QString userPrefix() {
    return resolved(QDir::homePath() + "/.local");
}

bool isNewerVersion(const QString& a, const QString& b) {
    return QVersionNumber::fromString(a).normalized() > QVersionNumber::fromString(b).normalized();
}

} // namespace tolva
