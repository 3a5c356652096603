#include "gateway/GatewayConnection.h"

#include "core/Text.h"

namespace tolva {
namespace {

/// A proxy's error page must not fill an alert.
constexpr qsizetype longestErrorBody = 500;

/// The body of a refusal, fit to be shown and logged: a server may quote the token that it refuses.
QString errorText(QByteArray body, const QString& token) {
    if (!body.isValidUtf8())
        return {};
    if (!token.isEmpty())
        body.replace(token.toUtf8(), "…");
    return Text::prefix(QString::fromUtf8(body), longestErrorBody);
}

GatewayResult<QByteArray> bodyOf(const Result<HTTPResponse>& response, ErrorWording wording, const QString& token) {
    if (!response)
        return ErrorWording::transport(response.error());
    if (!response->isSuccess())
        return wording.httpError(response->status, errorText(response->body, token), gatewayErrorCode(response->body));
    return response->body;
}

} // namespace

std::optional<QUrl> urlBelow(const QUrl& base, const QStringList& path,
                             const QList<std::pair<QString, QString>>& query) {
    QByteArray address = base.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    for (const QString& segment : path) {
        if (segment.isEmpty() || segment == "." || segment == "..")
            return std::nullopt;
        address += '/' + QUrl::toPercentEncoding(segment);
    }
    char separator = '?';
    for (const auto& [name, value] : query)
        address += std::exchange(separator, '&') + QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return QUrl::fromEncoded(address);
}

Task<GatewayResult<QByteArray>> GatewayConnection::send(GatewayRequest request, Bearer bearer, ErrorWording wording,
                                                        std::stop_token stop) const {
    const auto url = urlBelow(bearer.gateway, QStringList{"api", "v1", "tolva"} + request.path, request.query);
    if (!url)
        co_return wording.decoding("The identifier is not valid.");

    HTTPRequest prepared{.url = *url,
                         .method = request.method,
                         .headers = {{"Accept", "application/json"}},
                         .body = std::move(request.body.bytes),
                         .totalTimeout = request.totalTimeout};
    if (!bearer.token.isEmpty())
        prepared.headers.emplaceBack("Authorization", "Bearer " + bearer.token.toUtf8());
    if (!request.body.contentType.isEmpty())
        prepared.headers.emplaceBack("Content-Type", request.body.contentType);
    co_return bodyOf(co_await http.send(std::move(prepared), stop), wording, bearer.token);
}

Task<GatewayResult<QByteArray>> GatewayConnection::download(QUrl url, ErrorWording wording,
                                                            std::stop_token stop) const {
    if (!isWebURL(url))
        co_return wording.decoding("The address is not an http or https address.");
    co_return bodyOf(co_await http.send({.url = url, .mayRedirectToOtherHosts = true}, stop), wording, {});
}

} // namespace tolva
