#include "gateway/TolvaAssetClient.h"

namespace tolva {
namespace {

constexpr ErrorWording assetErrors{"Tolva asset error %1: %2", "asset response"};

struct AssetLocation {
    QString url;

    static std::optional<AssetLocation> fromJson(const QJsonObject& json) {
        AssetLocation location;
        return readField(json, "url", location.url) ? std::optional{location} : std::nullopt;
    }
};

std::optional<QString> decimal(std::optional<int> number) {
    return number ? std::optional{QString::number(*number)} : std::nullopt;
}

} // namespace

TolvaAssetClient::TolvaAssetClient(TolvaAuthStore& auth) : m_gateway(auth, assetErrors) {}

Task<GatewayResult<TolvaAsset>> TolvaAssetClient::upload(AssetUpload asset, std::stop_token stop) const {
    auto form = GatewayBody::multipart({{"useCase", asset.useCase},
                                        {"width", decimal(asset.width)},
                                        {"height", decimal(asset.height)},
                                        {"title", asset.title}},
                                       {asset.fileName, asset.contentType, asset.data});
    return m_gateway.fetch<TolvaAsset>({.method = "POST", .path = {"assets", "upload"}, .body = std::move(form)}, stop);
}

Task<GatewayResult<QByteArray>> TolvaAssetClient::downloadData(QString assetId, std::stop_token stop) const {
    const auto location = co_await m_gateway.fetch<AssetLocation>({.path = {"assets", assetId, "url"}}, stop);
    if (!location)
        co_return GatewayError{location.error()};
    co_return co_await m_gateway.download(QUrl{location->url}, stop);
}

} // namespace tolva
