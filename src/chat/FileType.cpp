#include "chat/FileType.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace tolva {
namespace {

constexpr auto plainText = "text/plain";

/// Text that the desktop's database does not know, or takes for something else: "ts" and "mts" for video.
constexpr std::array otherTextExtensions{"swift", "ts",  "tsx", "mts", "cts",  "jsx",  "cjs",
                                         "plist", "vue", "zsh", "ini", "conf", "bash", "svelte"};

} // namespace

std::optional<FileType> FileType::of(const QString& fileName) {
    const QString extension = QFileInfo{fileName}.suffix().toLower();
    if (std::ranges::any_of(otherTextExtensions, [&](const char* known) { return extension == known; }))
        return FileType{Kind::text, plainText};

    // The database also has rules for whole names, which the made-up one keeps out.
    const QMimeType type = QMimeDatabase{}.mimeTypeForFile("file." + extension, QMimeDatabase::MatchExtension);
    if (type.name().startsWith(u"image/"))
        return FileType{Kind::image, type.name()};
    if (type.name() == u"application/pdf")
        return FileType{Kind::pdf, type.name()};
    if (type.inherits(plainText))
        return FileType{Kind::text, type.name()};
    return std::nullopt;
}

} // namespace tolva
