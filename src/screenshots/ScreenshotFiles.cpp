#include "screenshots/ScreenshotFiles.h"

#include "core/Files.h"
#include "core/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace tolva::ScreenshotFiles {
namespace {

QString dragFolder() {
    return Paths::temporaryDirectory() + "/Screenshots";
}

Result<QString> writeNewFile(const QString& folder, const QString& title, const QByteArray& png) {
    if (png.isEmpty())
        return Error{"The screenshot could not be encoded."};
    if (const auto made = Files::makeDirectory(folder); !made)
        return made.error();
    for (int number = 1;; ++number) {
        QFile file(folder + '/' + title + (number > 1 ? QString(" (%1)").arg(number) : QString()) + ".png");
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (const QFileInfo taken(file); taken.exists() || taken.isSymLink())
                continue;
        } else if (file.write(png) == png.size() && file.flush()) {
            return file.fileName();
        }
        const Error failure{"Could not write to " + folder + ": " + file.errorString()};
        if (file.isOpen())
            file.remove();
        return failure;
    }
}

} // namespace

Result<QString> save(const QByteArray& png, const QString& title) {
    return writeNewFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), title, png);
}

Result<QString> writeForDragging(const QByteArray& png, const QString& title) {
    return writeNewFile(dragFolder(), title, png);
}

void removeDragged() {
    QDir(dragFolder()).removeRecursively();
}

QString savedText(const QString& path) {
    return "Saved to " + QFileInfo(path).dir().dirName();
}

} // namespace tolva::ScreenshotFiles
