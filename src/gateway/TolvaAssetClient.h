#pragma once

#include "gateway/GatewayClient.h"
#include "gateway/SharedFile.h"

namespace tolva {

/// A file for the gateway's asset store.
struct AssetUpload {
    /// "screenshot" or "chat".
    QString useCase;
    QByteArray data;
    QString fileName;
    QString contentType;
    std::optional<int> width = {};
    std::optional<int> height = {};
    std::optional<QString> title = {};
};

/// Stores screenshots and chat attachments on the gateway, and fetches them back.
class TolvaAssetClient {
public:
    explicit TolvaAssetClient(TolvaAuthStore& auth);

    Task<GatewayResult<TolvaAsset>> upload(AssetUpload asset, std::stop_token stop) const;
    Task<GatewayResult<QByteArray>> downloadData(QString assetId, std::stop_token stop) const;

private:
    GatewayClient m_gateway;
};

} // namespace tolva
