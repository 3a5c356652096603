#include "core/HTTPClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace tolva {

bool isWebURL(const QUrl& url) {
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

/// Owns one reply, collects what it delivers and enforces the request's limits.
class HTTPStream::Transfer : public QObject {
public:
    Transfer(QNetworkReply* reply, const HTTPRequest& request) : m_reply(reply), m_bytesLeft(request.maxBodyBytes) {
        const auto timeOut = [this] { finish(Error{"The request timed out."}); };
        m_silence.callOnTimeout(this, timeOut);
        m_silence.start(request.timeout);
        if (request.totalTimeout)
            QTimer::singleShot(*request.totalTimeout, this, timeOut);

        connect(reply, &QNetworkReply::uploadProgress, this, [this] { m_silence.start(); });
        connect(reply, &QNetworkReply::metaDataChanged, this, &Transfer::receive);
        connect(reply, &QNetworkReply::readyRead, this, &Transfer::receive);
        connect(reply, &QNetworkReply::finished, this, [this] { finish(transportError()); });
    }

    ~Transfer() override { release(); }

    bool hasHead() const { return head.status != 0; }

    /// Waits until something more has arrived or the transfer has ended.
    auto progress(std::stop_token stop) {
        m_progress = {};
        return m_progress.wait(std::move(stop));
    }

    HTTPResponse head;
    QByteArray unread;
    /// How much of `unread` is known to hold no line terminator.
    qsizetype scanned = 0;
    /// The last line ended at a CR, so an LF that comes next belongs to it.
    bool afterCarriageReturn = false;
    bool ended = false;
    std::optional<Error> error;

private:
    void receive() {
        m_silence.start();
        // The head of a redirect is not the response.
        if (isRedirect())
            return;
        collect();
        if (m_bytesLeft < 0)
            finish(std::nullopt);
        else
            m_progress.resolve();
    }

    /// Qt leaves `RedirectionTargetAttribute` unset for a redirect that it follows.
    bool isRedirect() const {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 300 && status < 400 && m_reply->hasRawHeader("Location");
    }

    void collect() {
        head.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray bytes = m_reply->isOpen() ? m_reply->readAll() : QByteArray{};
        m_received += bytes.size();
        m_bytesLeft -= bytes.size();
        unread += bytes;
    }

    /// Qt also reports statuses from 400 up as errors; those are responses like any other.
    std::optional<Error> transportError() const {
        const auto code = m_reply->error();
        const bool isStatus = code >= QNetworkReply::ContentAccessDenied &&
                              m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400;
        if (code == QNetworkReply::NoError || isStatus)
            return std::nullopt;
        return Error{m_reply->errorString()};
    }

    /// Qt sometimes takes a connection that closes in the middle of a body for its end. Where the body's length was
    /// given, that is told here; a body in chunks that breaks off may still look whole.
    bool isCutOff() const {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        return head.isSuccess() && head.status != 204 && length.isValid() && m_received < length.toLongLong();
    }

    void finish(std::optional<Error> failure) {
        if (ended)
            return;
        if (!failure || hasHead())
            collect();
        if (!failure && m_bytesLeft >= 0 && isCutOff())
            failure = connectionClosed();
        error = m_bytesLeft < 0 ? Error{"The response is too large."} : std::move(failure);
        ended = true;
        m_silence.stop();
        release();
        m_progress.resolve();
    }

    void release() {
        if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
            reply->disconnect(this);
            // This may run inside one of the reply's own signals, where aborting it is not safe.
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
            reply->deleteLater();
        }
    }

    QPointer<QNetworkReply> m_reply;
    qint64 m_bytesLeft;
    qint64 m_received = 0;
    QTimer m_silence;
    Completion<> m_progress;
};

HTTPStream::HTTPStream(std::unique_ptr<Transfer> transfer) : m_transfer(std::move(transfer)) {}
HTTPStream::HTTPStream(HTTPStream&&) noexcept = default;
HTTPStream& HTTPStream::operator=(HTTPStream&&) noexcept = default;
HTTPStream::~HTTPStream() = default;

int HTTPStream::status() const {
    return m_transfer->head.status;
}

bool HTTPStream::isSuccess() const {
    return m_transfer->head.isSuccess();
}

Task<Result<QByteArray>> HTTPStream::nextChunk(std::stop_token stop) {
    throwIfCancelled(stop);
    Transfer& transfer = *m_transfer;
    while (transfer.unread.isEmpty() && !transfer.ended)
        co_await transfer.progress(stop);
    if (transfer.unread.isEmpty() && transfer.error)
        co_return Error{*transfer.error};
    transfer.scanned = 0;
    co_return std::exchange(transfer.unread, {});
}

Task<Result<std::optional<QString>>> HTTPStream::nextLine(std::stop_token stop) {
    using Line = std::optional<QString>;
    throwIfCancelled(stop);
    Transfer& transfer = *m_transfer;
    QByteArray& unread = transfer.unread;
    while (true) {
        const auto terminator = std::find_if(unread.cbegin() + transfer.scanned, unread.cend(),
                                             [](char byte) { return byte == '\n' || byte == '\r'; });
        const qsizetype length = terminator - unread.cbegin();
        if (length == unread.size()) {
            transfer.scanned = length;
            if (!transfer.ended) {
                co_await transfer.progress(stop);
                continue;
            }
            if (transfer.error)
                co_return Error{*transfer.error};
            if (length == 0)
                co_return Line{};
        }
        QString line = QString::fromUtf8(unread.constData(), length);
        const char ending = length < unread.size() ? *terminator : '\0';
        const bool completesPair = transfer.afterCarriageReturn && length == 0 && ending == '\n';
        transfer.afterCarriageReturn = ending == '\r';
        // Unlike remove(), erasing from the front moves no bytes.
        unread.erase(unread.cbegin(), unread.cbegin() + std::min(length + 1, unread.size()));
        transfer.scanned = 0;
        if (!completesPair)
            co_return Line{std::move(line)};
    }
}

HTTPClient::HTTPClient() = default;
HTTPClient::~HTTPClient() = default;

Task<Result<HTTPResponse>> HTTPClient::send(HTTPRequest request, std::stop_token stop) {
    auto stream = co_await lines(std::move(request), stop);
    if (!stream)
        co_return stream.error();
    auto& transfer = *stream->m_transfer;
    while (!transfer.ended)
        co_await transfer.progress(stop);
    if (transfer.error)
        co_return Error{*transfer.error};
    co_return HTTPResponse{transfer.head.status, std::move(transfer.unread)};
}

Task<Result<HTTPStream>> HTTPClient::lines(HTTPRequest request, std::stop_token stop) {
    throwIfCancelled(stop);
    // QNetworkAccessManager would as gladly open file: and qrc: addresses.
    if (!isWebURL(request.url))
        co_return Error{"The address is not an http or https address."};

    auto transfer = std::make_unique<HTTPStream::Transfer>(start(request), request);
    while (!transfer->hasHead() && !transfer->ended)
        co_await transfer->progress(stop);
    if (!transfer->hasHead())
        co_return transfer->error.value_or(Error{"The server sent no response."});
    co_return HTTPStream{std::move(transfer)};
}

QNetworkReply* HTTPClient::start(const HTTPRequest& request) {
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();

    QNetworkRequest prepared{request.url};
    for (const auto& [name, value] : request.headers)
        prepared.setRawHeader(name, value);
    prepared.setAttribute(QNetworkRequest::RedirectPolicyAttribute, request.mayRedirectToOtherHosts
                                                                        ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                                        : QNetworkRequest::SameOriginRedirectPolicy);
    prepared.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (request.method == "GET")
        return m_network->get(prepared);
    if (request.method == "POST")
        return m_network->post(prepared, request.body);
    return m_network->sendCustomRequest(prepared, request.method, request.body);
}

} // namespace tolva
