#include "ai/MessageStream.h"

#include "ai/APIKey.h"
#include "ai/AnthropicConfig.h"
#include "core/Logger.h"
#include "core/Text.h"

#include <QJsonDocument>

namespace tolva {
namespace {

const Logger logger{"Anthropic"};

constexpr auto requestTimeout = 60s;
constexpr qsizetype errorBodyCharacterLimit = 4096;
constexpr int errorBodyLineLimit = 513;

/// The reasons for which the model stops before it has finished.
constexpr std::array interruptingStopReasons{"max_tokens", "model_context_window_exceeded", "refusal"};

Error missingAPIKey() {
    return {"Anthropic API key is not configured."};
}

Error transportError(const Error& underlying) {
    return {"Network error: " + underlying.message};
}

Error httpError(int status, const QString& body) {
    return {QString{"API error %1: %2"}.arg(QString::number(status), body)};
}

bool tellsOfInterruption(const SSEParser::Other& event) {
    if (event.eventType != "message_delta")
        return false;
    const QJsonDocument frame = QJsonDocument::fromJson(event.data.toUtf8());
    const QString reason = frame["delta"]["stop_reason"].toString();
    return std::ranges::any_of(interruptingStopReasons, [&](const char* each) { return reason == each; });
}

HTTPRequest httpRequest(const QString& key, const QByteArray& body) {
    return {.url = AnthropicConfig::messagesURL(),
            .method = "POST",
            .headers = {{"Content-Type", "application/json"},
                        {"x-api-key", key.toUtf8()},
                        {"anthropic-version", AnthropicConfig::apiVersion},
                        {"Accept", "text/event-stream"}},
            .body = body,
            .timeout = requestTimeout};
}

Task<Error> readFailure(HTTPStream response, std::stop_token stop) {
    QString body;
    int lineCount = 0;
    while (lineCount < errorBodyLineLimit &&
           Text::count(body, errorBodyCharacterLimit + 1) <= errorBodyCharacterLimit) {
        const auto line = co_await response.nextLine(stop);
        if (!line)
            co_return Error{line.error()};
        if (!*line)
            break;
        if ((*line)->isEmpty())
            continue;
        body += **line + '\n';
        ++lineCount;
    }
    logger.error(QString{"← HTTP %1 body: %2"}.arg(QString::number(response.status()), body));
    co_return httpError(response.status(), body);
}

} // namespace

MessageStream::MessageStream(HTTPClient& httpClient, Kind kind, std::function<Request()> makeRequest)
    : m_httpClient(httpClient), m_kind(kind), m_makeRequest(std::move(makeRequest)) {}

MessageStream::~MessageStream() {
    if (m_response)
        logger.info(QString{"← %1 cancelled after %2 deltas"}.arg(logName()).arg(m_deltaCount));
}

Task<std::optional<QString>> MessageStream::next(std::stop_token stop) {
    throwIfCancelled(stop);
    if (m_makeRequest)
        co_await open(stop);
    while (m_response) {
        if (QString text = co_await readLine(stop); !text.isEmpty()) {
            ++m_deltaCount;
            co_return text;
        }
    }
    co_return std::nullopt;
}

Task<> MessageStream::open(std::stop_token stop) {
    auto makeRequest = std::exchange(m_makeRequest, nullptr);
    const Result<QString> key = co_await APIKey::current(stop);
    if (!key)
        co_return finish(key.error());
    if (key->isEmpty())
        co_return finish(missingAPIKey());

    const Request request = co_await inBackground(std::move(makeRequest), stop);
    logger.info("→ POST /v1/messages " + request.summary);
    auto response = co_await m_httpClient.lines(httpRequest(*key, request.body), stop);
    if (!response)
        co_return finish(transportError(response.error()));

    logger.info(QString{"← HTTP %1"}.arg(response->status()));
    if (response->isSuccess())
        m_response = std::move(*response);
    else
        finish(co_await readFailure(std::move(*response), stop));
}

Task<QString> MessageStream::readLine(std::stop_token stop) {
    const auto line = co_await m_response->nextLine(stop);
    if (!line) {
        finish(line.error());
        co_return QString{};
    }
    if (*line) {
        if (!std::exchange(m_hasReadLine, true) && m_kind == Kind::action)
            logger.info("← first SSE line received");
        co_return handle(m_parser.feed(**line), false);
    }

    QString text = handle(m_parser.flush(), true);
    if (text.isEmpty() && !m_outcome) {
        // The API ends every answer with message_stop. Qt takes many a connection that breaks in the middle of a body
        // in chunks for the body's end, so one that ends without it has broken off.
        logger.info(QString{"← %1 ended (%2 deltas)"}.arg(logName()).arg(m_deltaCount));
        finish(connectionClosed());
    }
    co_return text;
}

QString MessageStream::handle(const std::optional<SSEParser::Event>& event, bool isFlush) {
    if (!event)
        return {};
    if (const auto* delta = std::get_if<SSEParser::ContentBlockDelta>(&*event))
        return delta->text;

    if (const auto* malformed = std::get_if<SSEParser::MalformedDelta>(&*event)) {
        logger.debug(
            QString{"content_block_delta decode failed%1: %2"}.arg(isFlush ? " on flush" : "", malformed->payload));
    } else if (const auto* failure = std::get_if<SSEParser::ErrorEvent>(&*event)) {
        logger.error("← stream error: " + failure->payload);
        finish(httpError(m_response->status(), failure->payload));
    } else if (const auto* other = std::get_if<SSEParser::Other>(&*event)) {
        m_wasInterrupted = m_wasInterrupted || tellsOfInterruption(*other);
    } else {
        logger.info(QString{"← stream finished (%1 deltas)"}.arg(m_deltaCount));
        finish(m_wasInterrupted ? AnswerEnd::cutShort : AnswerEnd::complete);
    }
    return {};
}

void MessageStream::finish(Result<AnswerEnd> outcome) {
    m_outcome = std::move(outcome);
    m_response.reset();
}

QString MessageStream::logName() const {
    return m_kind == Kind::chat ? "chat stream" : "stream";
}

} // namespace tolva
