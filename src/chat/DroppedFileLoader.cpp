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

/// Opening a pipe or a device could block for ever, and a file may hold more than its size says.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes) {
    const QFileInfo info{path};
    QFile file{path};
    if (!info.isFile() || info.size() > maxBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(info.size() + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > info.size())
        return std::nullopt;
    return bytes;
}

Task<std::optional<QByteArray>> fetch(QUrl url, qint64 maxBytes, HTTPClient& http, std::stop_token stop) {
    if (url.isLocalFile())
        co_return co_await inBackground([=] { return readRegularFile(url.path(), maxBytes); }, stop);
    const auto response = co_await http.send(
        {.url = url, .totalTimeout = downloadTimeout, .maxBodyBytes = maxBytes, .mayRedirectToOtherHosts = true}, stop);
    co_return response && response->isSuccess() ? std::optional{response->body} : std::nullopt;
}

/// The item in a form that the model reads, if it has one.
std::optional<AttachmentData> usable(AttachmentData item, FileType::Kind kind) {
    if (kind == FileType::Kind::text)
        return item.data.isValidUtf8() ? std::optional{item} : std::nullopt;
    if (item.data.isEmpty())
        return std::nullopt;
    if (kind == FileType::Kind::pdf || firstOffered(imageTypes, QStringList{item.mediaType}))
        return item;
    const auto png = ImageEncoding::pngData(item.data);
    return png ? std::optional{AttachmentData{*png, "image/png", item.fileName}} : std::nullopt;
}

Task<std::optional<AttachmentData>> loadURL(QUrl url, HTTPClient& http, std::stop_token stop) {
    const auto type = FileType::of(url.fileName());
    if (!type)
        co_return std::nullopt;
    const qint64 maxBytes = type->kind == FileType::Kind::text ? maxTextFileBytes : maxFileBytes;
    const auto bytes = co_await fetch(url, maxBytes, http, stop);
    if (!bytes)
        co_return std::nullopt;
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

Task<QList<AttachmentData>> load(DroppedItems items, HTTPClient& http, std::stop_token stop) {
    QList<AttachmentData> loaded;
    for (const QUrl& url : std::as_const(items.urls))
        if (const auto item = co_await loadURL(url, http, stop))
            loaded.append(*item);
    if (loaded.isEmpty() && items.image)
        if (const auto item =
                co_await inBackground([items] { return usable(*items.image, FileType::Kind::image); }, stop))
            loaded.append(*item);
    co_return loaded;
}

} // namespace tolva::DroppedFileLoader
