#pragma once

#include "gateway/TolvaAuthStore.h"

namespace tolva {

/// The path that every client's requests take: it asks for the token each time, sends once, and words the failure.
class GatewayClient {
public:
    GatewayClient(TolvaAuthStore& auth, ErrorWording wording) : m_auth(auth), m_wording(wording) {}

    /// The body of a successful answer.
    Task<GatewayResult<QByteArray>> send(GatewayRequest request, std::stop_token stop) const;

    /// The record in a successful answer.
    template <class T>
    Task<GatewayResult<T>> fetch(GatewayRequest request, std::stop_token stop) const {
        co_return decodeAnswer<T>(co_await send(std::move(request), stop), m_wording);
    }

    /// For a request whose answer says nothing.
    Task<GatewayResult<>> perform(GatewayRequest request, std::stop_token stop) const;

    /// Fetches an http or https address that the gateway named, without a token.
    Task<GatewayResult<QByteArray>> download(QUrl url, std::stop_token stop) const;

private:
    TolvaAuthStore& m_auth;
    ErrorWording m_wording;
};

} // namespace tolva
