#include "chat/DroppedFileLoader.h"

#include "chat/FileType.h"
#include "platform/Clipboard.h"
#include "platform/ImageEncoding.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSysInfo>

#include <span>

namespace tolva::DroppedFileLoader {
namespace {

constexpr auto downloadTimeout = 30s;

/// Both list one address to a line.
constexpr std::array urlListFormats{"text/uri-list", "x-special/gnome-copied-files"};
/// In order of preference.
constexpr std::array imageFormats{"image/png", "image/jpeg", "image/gif", "image/webp", "image/tiff"};
/// The images that the model reads. Any other is converted to PNG.
constexpr auto imageTypes = std::span{imageFormats}.first<4>();

/// The first of the wanted formats that is on offer; null when none is.
template <class Formats>
const char* firstOffered(std::span<const char* const> wanted, const Formats& offered) {
    const auto found = std::ranges::find_if(wanted, [&](const char* format) { return offered.contains(format); });
    return found == wanted.end() ? nullptr : *found;
}

bool isOnThisComputer(const QUrl& url) {
    const QString host = url.host();
    return url.isLocalFile() &&
           (host.isEmpty() || host == u"localhost" || host == QSysInfo::machineHostName().toLower());
}

/// Lines that are no address, such as comments and the leading "copy" or "cut", fall away with the unusable ones.
QList<QUrl> attachableURLs(const QByteArray& list) {
    QList<QUrl> urls;
    for (const QByteArray& line : QByteArray{list}.replace('\0', '\n').split('\n')) {
        const QUrl url = QUrl::fromEncoded(line.trimmed());
        if ((isOnThisComputer(url) || isWebURL(url)) && FileType::of(url.fileName()))
            urls.append(url);
    }
    return urls;
}

QList<QUrl> attachableURLs(const QMimeData& drag) {
    const char* format = firstOffered(urlListFormats, drag.formats());
    return format ? attachableURLs(drag.data(format)) : QList<QUrl>{};
}

/// Why an item gave no attachment, as the user is told.
Error failure(const std::optional<QString>& fileName, const QString& reason) {
    const QString name = fileName ? "“" + *fileName + "”" : "the image";
    return Error{QString{"Couldn't attach %1: %2"}.arg(name, reason)};
}

QString tooLarge(qint64 maxBytes) {
    return maxBytes < (qint64{1} << 20) ? QString{"it is larger than %1 KiB."}.arg(maxBytes >> 10)
                                        : QString{"it is larger than %1 MiB."}.arg(maxBytes >> 20);
}

/// Opening a pipe or a device could block for ever, and a file may hold more than its size says.
Result<QByteArray> readRegularFile(const QString& path, qint64 maxBytes) {
    const QFileInfo info{path};
    QFile file{path};
    if (info.isFile() && info.size() > maxBytes)
        return Error{tooLarge(maxBytes)};
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return Error{"it could not be read."};
    QByteArray bytes = file.read(info.size() + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > info.size())
        return Error{"it could not be read."};
    return bytes;
}

Task<Result<QByteArray>> fetch(QUrl url, qint64 maxBytes, HTTPClient& http, std::stop_token stop) {
    if (url.isLocalFile())
        co_return co_await inBackground([=] { return readRegularFile(url.path(), maxBytes); }, stop);
    const auto response = co_await http.send(
        {.url = url, .totalTimeout = downloadTimeout, .maxBodyBytes = maxBytes, .mayRedirectToOtherHosts = true}, stop);
    if (!response || !response->isSuccess())
        co_return Error{"it could not be downloaded."};
    co_return response->body;
}

/// The item in a form that the model reads, if it has one.
Result<AttachmentData> usable(AttachmentData item, FileType::Kind kind) {
    if (kind == FileType::Kind::text) {
        if (!item.data.isValidUtf8())
            return failure(item.fileName, "it is not UTF-8 text.");
        return item;
    }
    if (item.data.isEmpty())
        return failure(item.fileName, "it is empty.");
    if (kind == FileType::Kind::pdf || firstOffered(imageTypes, QStringList{item.mediaType}))
        return item;
    const auto png = ImageEncoding::pngData(item.data);
    if (!png)
        return failure(item.fileName, "it is not an image that Tolva can read, or too large to open.");
    return AttachmentData{*png, "image/png", item.fileName};
}

Task<Result<AttachmentData>> loadURL(QUrl url, HTTPClient& http, std::stop_token stop) {
    const auto type = FileType::of(url.fileName());
    if (!type)
        co_return failure(url.fileName(), "files of this kind cannot be attached.");
    const qint64 maxBytes = type->kind == FileType::Kind::text ? maxTextFileBytes : maxFileBytes;
    const auto bytes = co_await fetch(url, maxBytes, http, stop);
    if (!bytes)
        co_return failure(url.fileName(), bytes.error().description());
    co_return co_await inBackground([=] { return usable({*bytes, type->mediaType, url.fileName()}, type->kind); },
                                    stop);
}

} // namespace

Task<DroppedItems> pasted(std::stop_token stop) {
    constexpr auto clipboard = ClipboardKind::clipboard;
    const auto formats = (co_await readClipboardFormats(clipboard, stop)).value_or(QByteArrayList{});
    DroppedItems items;
    if (const char* format = firstOffered(urlListFormats, formats)) {
        items.urls = attachableURLs((co_await readClipboardData(clipboard, format, stop)).value_or(QByteArray{}));
        // A copied link is text to paste, not something to download.
        items.urls.removeIf(isWebURL);
    }
    if (const char* format = firstOffered(imageFormats, formats))
        if (const auto image = co_await readClipboardData(clipboard, format, stop))
            items.image = {*image, format};
    co_return items;
}

DroppedItems dropped(const QMimeData& drag) {
    DroppedItems items{.urls = attachableURLs(drag)};
    if (const char* format = firstOffered(imageFormats, drag.formats()))
        items.image = {drag.data(format), format};
    return items;
}

bool canImport(const QMimeData& drag) {
    return firstOffered(imageFormats, drag.formats()) || !attachableURLs(drag).isEmpty();
}

void acceptAsCopy(QDropEvent& event) {
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

Task<LoadedItems> load(DroppedItems items, HTTPClient& http, std::stop_token stop) {
    LoadedItems loaded;
    for (const QUrl& url : std::as_const(items.urls)) {
        if (const auto item = co_await loadURL(url, http, stop))
            loaded.attachments.append(*item);
        else
            loaded.failures.append(item.error().description());
    }
    if (!loaded.attachments.isEmpty() || !items.image)
        co_return loaded;
    const auto image = co_await inBackground([items] { return usable(*items.image, FileType::Kind::image); }, stop);
    if (image) {
        // A browser offers a picture's address beside its pixels, which are what the drop meant.
        loaded = {.attachments = {*image}};
    } else {
        loaded.failures.append(image.error().description());
    }
    co_return loaded;
}

} // namespace tolva::DroppedFileLoader
