#pragma once

#include "core/Async.h"
#include "core/Result.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace tolva {

/// Whether the address is an http or https one with a host. No other is ever fetched.
bool isWebURL(const QUrl& url);

/// The failure of a response that broke off before its end, in Qt's words.
inline Error connectionClosed() {
    return Error{"Connection closed"};
}

struct HTTPRequest {
    QUrl url;
    QByteArray method = "GET";
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    /// The longest silence, in either direction, before the request fails.
    std::chrono::milliseconds timeout = 60s;
    /// The longest the whole exchange may take.
    std::optional<std::chrono::milliseconds> totalTimeout;
    /// A longer response body fails the request.
    qint64 maxBodyBytes = qint64{256} << 20;
    /// Headers follow a redirect, so only a request without secrets may be led to another host.
    bool mayRedirectToOtherHosts = false;
};

struct HTTPResponse {
    int status = 0;
    QByteArray body;

    bool isSuccess() const { return status >= 200 && status < 300; }
};

/// A response whose head has arrived and whose body is read as it comes. Dropping it ends the transfer.
class HTTPStream {
public:
    HTTPStream(HTTPStream&&) noexcept;
    HTTPStream& operator=(HTTPStream&&) noexcept;
    ~HTTPStream();

    int status() const;
    bool isSuccess() const;

    /// The next bytes of the body; empty at its end. A broken transfer fails after what did arrive.
    Task<Result<QByteArray>> nextChunk(std::stop_token stop);

    /// The next line, without its terminator (LF, CR or both); nothing at the end of the body. Empty lines count too:
    /// one is what ends a server-sent event.
    Task<Result<std::optional<QString>>> nextLine(std::stop_token stop);

private:
    friend class HTTPClient;
    class Transfer;

    explicit HTTPStream(std::unique_ptr<Transfer> transfer);

    std::unique_ptr<Transfer> m_transfer;
};

/// Sends HTTP requests. Any status is a response; an error means that none arrived, or that it broke off.
class HTTPClient {
public:
    HTTPClient();
    ~HTTPClient();

    /// Gives the whole response.
    Task<Result<HTTPResponse>> send(HTTPRequest request, std::stop_token stop);

    /// Returns as soon as the response head has arrived.
    Task<Result<HTTPStream>> lines(HTTPRequest request, std::stop_token stop);

private:
    QNetworkReply* start(const HTTPRequest& request);

    std::unique_ptr<QNetworkAccessManager> m_network;
};

} // namespace tolva
