#pragma once

#include <QJsonObject>
#include <QMap>
#include <QUrlQuery>

#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>

namespace httplib {
class Server;
}

namespace tolva::test {

/// One part of a multipart form.
struct FormPart {
    QByteArray data;
    QString fileName;
    QString contentType;
};

/// A request that the stand-in gateway received.
struct GatewayCall {
    QString method;
    /// Still percent-encoded. Relative to "/api/v1/tolva/"; outside the API it begins with "/".
    QString path;
    QUrlQuery query;
    /// By lower-case name.
    QMap<QString, QString> headers;
    QJsonObject json;
    QMap<QString, FormPart> form;

    /// The decoded segments that the route's asterisks stand for.
    QStringList arguments;
    /// Whose token it carries; empty when it has no valid one.
    QString userId;
    bool isAccount = false;

    QString bearer() const;
};

/// The answer to a `GatewayCall`.
struct GatewayReply {
    int status = 200;
    QByteArray body = {};
    QString contentType = "text/plain";

    static GatewayReply json(const QJsonObject& object);
    /// The gateway's own error answer.
    static GatewayReply error(int status, const QString& code, const QString& message);
    static GatewayReply html(const QString& body);
};

/// The stand-in gateway's routes, its record of requests, and the faults that a test can put in their way.
///
/// A pattern is a method and a path, in which "*" stands for one segment: "PUT recordings/*/files/*". Alone, "*"
/// matches every request.
class GatewayRouter {
public:
    /// Who may call a route. Without a valid token the answer is 401; an anonymous one gets 403 from `account`.
    enum class Access { open, identity, account };
    using Handler = std::function<GatewayReply(const GatewayCall&)>;

    static constexpr int always = std::numeric_limits<int>::max();

    /// Handlers run on the server's threads, one at a time, under `lock`.
    void route(const QString& pattern, Access access, Handler handler);
    /// Fills in `userId` and `isAccount`, under `lock`.
    void setAuthenticator(std::function<void(GatewayCall&)> authenticator);
    /// To be held by whoever touches the state of a handler from outside.
    [[nodiscard]] std::unique_lock<std::mutex> lock() const { return std::unique_lock{m_mutex}; }

    /// Answers so many matching requests with this, without acting on them. A status of 200 makes it nonsense.
    void fail(const QString& pattern, int status, const QByteArray& body = {}, int times = 1);
    /// Breaks the connection without acting on the request.
    void drop(const QString& pattern, int times = 1);
    /// Keeps so many matching requests waiting until `release`. They are in `calls` meanwhile.
    void hold(const QString& pattern, int times = always);
    void release();
    /// Ends every fault and every hold.
    void heal();

    /// Oldest first.
    QList<GatewayCall> calls(const QString& pattern = "*") const;

protected:
    /// Sends all that the server receives through the routes.
    void attach(httplib::Server& server);

private:
    struct Route {
        QString pattern;
        Access access;
        Handler handler;
    };

    struct Hold {
        QString pattern;
        int times = 0;
    };

    struct Fault {
        QString pattern;
        int times = 0;
        /// None breaks the connection.
        std::optional<GatewayReply> reply = {};
    };

    void add(Fault fault);
    std::optional<GatewayReply> answer(GatewayCall call);
    GatewayReply dispatch(GatewayCall call) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    QList<Route> m_routes;
    std::function<void(GatewayCall&)> m_authenticator;
    QList<Fault> m_faults;
    QList<Hold> m_holds;
    int m_releaseCount = 0;
    QList<GatewayCall> m_calls;
};

} // namespace tolva::test
