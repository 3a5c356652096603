#include "gateway/GatewayClient.h"

namespace tolva {

Task<GatewayResult<QByteArray>> GatewayClient::send(GatewayRequest request, std::stop_token stop) const {
    const auto bearer = co_await m_auth.token(stop);
    if (!bearer) {
        // Callers judge their own request by its status, so that of the token's request is not passed on.
        if (bearer.error().kind == GatewayError::Kind::httpError)
            co_return GatewayError{GatewayError::Kind::authentication, bearer.error().message};
        co_return GatewayError{bearer.error()};
    }
    auto answer = co_await m_auth.connection().send(std::move(request), *bearer, m_wording, stop);
    if (!answer && answer.error().isUnauthorized())
        m_auth.reportRejected(bearer->token);
    co_return answer;
}

Task<GatewayResult<>> GatewayClient::perform(GatewayRequest request, std::stop_token stop) const {
    if (const auto answer = co_await send(std::move(request), stop); !answer)
        co_return GatewayError{answer.error()};
    co_return {};
}

Task<GatewayResult<QByteArray>> GatewayClient::download(QUrl url, std::stop_token stop) const {
    return m_auth.connection().download(std::move(url), m_wording, std::move(stop));
}

} // namespace tolva
