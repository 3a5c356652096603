#pragma once

#include "core/HTTPClient.h"
#include "core/Json.h"
#include "core/UserDefaults.h"
#include "gateway/GatewayError.h"
#include "gateway/GatewayRequest.h"

namespace tolva {

/// Who a request speaks for, and the gateway that issued the token: the only one that may see it.
struct Bearer {
    QUrl gateway;
    /// Empty for a request that needs none.
    QString token = {};
};

/// The address of `path` and `query` below `base`. None when a segment is empty, "." or "..".
std::optional<QUrl> urlBelow(const QUrl& base, const QStringList& path,
                             const QList<std::pair<QString, QString>>& query);

/// How one installation reaches the gateway. Clients use `GatewayClient`, which adds the token.
struct GatewayConnection {
    HTTPClient& http;
    /// Say where the gateway is.
    const UserDefaults& defaults = UserDefaults::standard();

    /// The body of a successful answer.
    Task<GatewayResult<QByteArray>> send(GatewayRequest request, Bearer bearer, ErrorWording wording,
                                         std::stop_token stop) const;

    /// Fetches an http or https address that a server named, without a token.
    Task<GatewayResult<QByteArray>> download(QUrl url, ErrorWording wording, std::stop_token stop) const;
};

/// The record in a successful answer.
template <class T>
GatewayResult<T> decodeAnswer(const GatewayResult<QByteArray>& answer, ErrorWording wording) {
    if (!answer)
        return answer.error();
    const auto json = parseJson(*answer);
    if (!json)
        return wording.decoding("The answer is not JSON.");
    if (auto record = decodeJson<T>(*json))
        return std::move(*record);
    return wording.decoding("The answer does not have the expected fields.");
}

} // namespace tolva
