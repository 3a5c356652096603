#include "gateway/SharedFile.h"

#include "core/HTTPClient.h"

namespace tolva {

std::optional<SharedFile> SharedFile::fromJson(const QJsonObject& json) {
    const SharedFile file{json["id"].toString(), json["shareUrl"].toString()};
    // The link goes on the clipboard as it is, so it may not bring a second line along.
    const bool isValid = !file.id.isEmpty() && isWebURL(QUrl{file.shareUrl, QUrl::StrictMode});
    return isValid ? std::optional{file} : std::nullopt;
}

} // namespace tolva
