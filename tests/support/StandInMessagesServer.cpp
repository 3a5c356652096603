#include "support/StandInMessagesServer.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>

#include <optional>

namespace tolva::test {
namespace {

using namespace std::chrono_literals;

constexpr auto hangUpPollInterval = 10ms;

MessagesRequest parse(const httplib::Request& received) {
    MessagesRequest request;
    for (const auto& [name, value] : received.headers)
        request.headers.insert(QString::fromStdString(name).toLower(), QString::fromStdString(value));
    request.body = QJsonDocument::fromJson(QByteArray::fromStdString(received.body)).object();
    return request;
}

std::optional<ScriptedAnswer> refusal(const MessagesRequest& request) {
    if (request.headers["x-api-key"] != StandInMessagesServer::apiKey)
        return ScriptedAnswer::failure(401, "authentication_error", "invalid x-api-key");

    const std::pair<const char*, bool> requirements[] = {
        {"anthropic-version", request.headers["anthropic-version"] == "2023-06-01"},
        {"content-type", request.headers["content-type"] == "application/json"},
        {"accept", request.headers["accept"] == "text/event-stream"},
        {"model", !request.model().isEmpty()},
        {"max_tokens", request.body["max_tokens"].toInt() > 0},
        {"stream", request.body["stream"].toBool()},
        {"messages", !request.body["messages"].toArray().isEmpty()},
    };
    for (const auto& [name, isMet] : requirements) {
        if (!isMet)
            return ScriptedAnswer::failure(400, "invalid_request_error", QString("%1: missing or invalid").arg(name));
    }
    return std::nullopt;
}

bool asksForTitle(const MessagesRequest& request) {
    return request.system().contains("chat titles");
}

} // namespace

QString MessagesRequest::model() const {
    return body["model"].toString();
}

QString MessagesRequest::system() const {
    return body["system"].toString();
}

QString MessagesRequest::lastMessageText() const {
    const auto last = [](const QJsonValue& list) { return list[list.toArray().size() - 1]; };
    const QJsonValue content = last(body["messages"])["content"];
    return content.isArray() ? last(content)["text"].toString() : content.toString();
}

StandInMessagesServer::StandInMessagesServer(int port) {
    m_server.routes().Post("/v1/messages", [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    });
    m_server.start(port);
}

StandInMessagesServer::~StandInMessagesServer() {
    const std::scoped_lock lock(m_mutex);
    m_isStopping = true;
    m_changed.notify_all();
}

QProcessEnvironment StandInMessagesServer::environment() const {
    QProcessEnvironment variables;
    variables.insert("ANTHROPIC_BASE_URL", baseURL());
    variables.insert("ANTHROPIC_API_KEY", apiKey);
    return variables;
}

void StandInMessagesServer::enqueue(ScriptedAnswer answer) {
    const std::scoped_lock lock(m_mutex);
    m_script.append(std::move(answer));
}

void StandInMessagesServer::setResponder(Responder responder) {
    const std::scoped_lock lock(m_mutex);
    m_responder = std::move(responder);
}

void StandInMessagesServer::answerChat(const ScriptedAnswer& answer, const QString& title) {
    setResponder(
        [=](const MessagesRequest& request) { return asksForTitle(request) ? ScriptedAnswer::text(title) : answer; });
}

void StandInMessagesServer::release(int pieces) {
    const std::scoped_lock lock(m_mutex);
    m_releasedPieces += pieces;
    m_changed.notify_all();
}

void StandInMessagesServer::releaseAll() {
    const std::scoped_lock lock(m_mutex);
    m_firstHeldRequest = m_requests.size() + m_script.size();
    m_releasedPieces = 0;
    m_changed.notify_all();
}

QList<MessagesRequest> StandInMessagesServer::requests() const {
    const std::scoped_lock lock(m_mutex);
    return m_requests;
}

QList<MessagesRequest> StandInMessagesServer::chatRequests() const {
    QList<MessagesRequest> result = requests();
    result.removeIf(asksForTitle);
    return result;
}

int StandInMessagesServer::abandonedCount() const {
    const std::scoped_lock lock(m_mutex);
    return m_abandonedCount;
}

void StandInMessagesServer::handle(const httplib::Request& received, httplib::Response& response) {
    const MessagesRequest request = parse(received);
    std::optional<ScriptedAnswer> answer = refusal(request);

    std::unique_lock lock(m_mutex);
    const qsizetype index = m_requests.size();
    m_requests.append(request);
    if (!answer && !m_script.isEmpty())
        answer = m_script.takeFirst();
    const Responder responder = m_responder;
    lock.unlock();

    if (!answer)
        answer = responder ? responder(request) : ScriptedAnswer::failure(500, "api_error", "No answer is scripted.");

    response.status = answer->status;
    if (!answer->location.isEmpty())
        response.set_header("Location", answer->location.toStdString());
    response.set_chunked_content_provider(
        answer->status == 200 ? "text/event-stream" : "application/json",
        [this, answer = *answer, index](size_t, httplib::DataSink& sink) { return send(answer, index, sink); });
}

bool StandInMessagesServer::send(const ScriptedAnswer& answer, qsizetype requestIndex, httplib::DataSink& sink) {
    for (const QByteArray& piece : answer.pieces) {
        if (!waitForTurn(answer, requestIndex, sink) || !sink.write(piece.data(), static_cast<size_t>(piece.size()))) {
            const std::scoped_lock lock(m_mutex);
            ++m_abandonedCount;
            return false;
        }
    }
    if (answer.dropsConnection)
        return false;
    sink.done();
    return true;
}

bool StandInMessagesServer::waitForTurn(const ScriptedAnswer& answer, qsizetype requestIndex, httplib::DataSink& sink) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, answer.pause, [this] { return m_isStopping; });
    while (!m_isStopping && sink.is_writable()) {
        if (!answer.isHeld || requestIndex < m_firstHeldRequest)
            return true;
        if (m_releasedPieces > 0) {
            --m_releasedPieces;
            return true;
        }
        m_changed.wait_for(lock, hangUpPollInterval);
    }
    return false;
}

} // namespace tolva::test
