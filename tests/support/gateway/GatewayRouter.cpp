#include "support/gateway/GatewayRouter.h"

#include <QJsonDocument>
#include <QUrl>

#include <httplib.h>

namespace tolva::test {
namespace {

constexpr QLatin1StringView apiPrefix{"/api/v1/tolva/"};

/// The decoded segments that the asterisks stand for; none when the call does not match.
std::optional<QStringList> match(const QString& pattern, const GatewayCall& call) {
    if (pattern == "*")
        return QStringList{};
    const QStringList wanted = pattern.section(' ', 1).split('/');
    const QStringList given = call.path.split('/');
    if (pattern.section(' ', 0, 0) != call.method || wanted.size() != given.size())
        return std::nullopt;
    QStringList arguments;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (wanted[i] == "*")
            arguments.append(QUrl::fromPercentEncoding(given[i].toUtf8()));
        else if (wanted[i] != given[i])
            return std::nullopt;
    }
    return arguments;
}

GatewayCall parse(const httplib::Request& request) {
    const auto text = QString::fromStdString;
    const QString target = text(request.target);
    GatewayCall call;
    call.method = text(request.method);
    call.path = target.section('?', 0, 0).sliced(target.startsWith(apiPrefix) ? apiPrefix.size() : 0);
    call.query = QUrlQuery{target.section('?', 1)};
    for (const auto& [name, value] : request.headers)
        call.headers.insert(text(name).toLower(), text(value));
    if (call.headers.value("content-type") == "application/json")
        call.json = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    for (const auto& [name, part] : request.files)
        call.form.insert(text(name),
                         {QByteArray::fromStdString(part.content), text(part.filename), text(part.content_type)});
    return call;
}

} // namespace

QString GatewayCall::bearer() const {
    const QString authorization = headers.value("authorization");
    return authorization.startsWith("Bearer ") ? authorization.section(' ', 1) : QString{};
}

GatewayReply GatewayReply::json(const QJsonObject& object) {
    // The library compresses the bare type, which takes it seconds for a page of sync items.
    return {.body = QJsonDocument{object}.toJson(QJsonDocument::Compact),
            .contentType = "application/json; charset=utf-8"};
}

GatewayReply GatewayReply::error(int status, const QString& code, const QString& message) {
    GatewayReply reply = json({{"error", code}, {"message", message}});
    reply.status = status;
    return reply;
}

GatewayReply GatewayReply::html(const QString& body) {
    const QString head = "<!doctype html><title>Stand-in gateway</title>"
                         "<body style='font: 16px/1.6 sans-serif; max-width: 32em; margin: 4em auto'>";
    return {.body = (head + body).toUtf8(), .contentType = "text/html; charset=utf-8"};
}

void GatewayRouter::route(const QString& pattern, Access access, Handler handler) {
    const auto locked = lock();
    m_routes.append({pattern, access, std::move(handler)});
}

void GatewayRouter::setAuthenticator(std::function<void(GatewayCall&)> authenticator) {
    const auto locked = lock();
    m_authenticator = std::move(authenticator);
}

void GatewayRouter::fail(const QString& pattern, int status, const QByteArray& body, int times) {
    add({.pattern = pattern, .times = times, .reply = GatewayReply{status, body}});
}

void GatewayRouter::drop(const QString& pattern, int times) {
    add({.pattern = pattern, .times = times});
}

void GatewayRouter::add(Fault fault) {
    const auto locked = lock();
    m_faults.append(std::move(fault));
}

void GatewayRouter::hold(const QString& pattern, int times) {
    const auto locked = lock();
    m_holds.append({pattern, times});
}

void GatewayRouter::release() {
    const auto locked = lock();
    m_holds.clear();
    ++m_releaseCount;
    m_released.notify_all();
}

void GatewayRouter::heal() {
    {
        const auto locked = lock();
        m_faults.clear();
    }
    release();
}

QList<GatewayCall> GatewayRouter::calls(const QString& pattern) const {
    const auto locked = lock();
    QList<GatewayCall> matching = m_calls;
    matching.removeIf([&](const GatewayCall& call) { return !match(pattern, call); });
    return matching;
}

void GatewayRouter::attach(httplib::Server& server) {
    const httplib::Server::Handler handler = [this](const httplib::Request& request, httplib::Response& response) {
        if (const auto reply = answer(parse(request))) {
            response.status = reply->status;
            response.set_content(reply->body.toStdString(), reply->contentType.toStdString());
            return;
        }
        // The head is sent, because Qt silently repeats a request whose connection closes before any answer.
        response.status = 200;
        response.set_content_provider(1, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
    };
    constexpr auto anyPath = R"([\s\S]*)";
    server.Get(anyPath, handler).Post(anyPath, handler).Put(anyPath, handler);
    server.Patch(anyPath, handler).Delete(anyPath, handler);
}

std::optional<GatewayReply> GatewayRouter::answer(GatewayCall call) {
    auto locked = lock();
    m_authenticator(call);
    m_calls.append(call);

    const auto hold = std::ranges::find_if(
        m_holds, [&](const Hold& candidate) { return candidate.times > 0 && match(candidate.pattern, call); });
    if (hold != m_holds.end()) {
        --hold->times;
        m_released.wait(locked, [this, heldAt = m_releaseCount] { return m_releaseCount != heldAt; });
    }

    const auto fault = std::ranges::find_if(
        m_faults, [&](const Fault& candidate) { return candidate.times > 0 && match(candidate.pattern, call); });
    if (fault == m_faults.end())
        return dispatch(call);
    --fault->times;
    return fault->reply;
}

GatewayReply GatewayRouter::dispatch(GatewayCall call) const {
    for (const auto& [pattern, access, handler] : m_routes) {
        const auto arguments = match(pattern, call);
        if (!arguments)
            continue;
        if (access != Access::open && call.userId.isEmpty())
            return {401, "invalid token"};
        if (access == Access::account && !call.isAccount)
            return {403, "sign-in required"};
        call.arguments = *arguments;
        return handler(call);
    }
    return {404, "no such route"};
}

} // namespace tolva::test
