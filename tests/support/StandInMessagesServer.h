#pragma once

#include "support/LoopbackServer.h"
#include "support/ScriptedAnswer.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcessEnvironment>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace httplib {
struct Request;
struct Response;
class DataSink;
} // namespace httplib

namespace tolva::test {

/// A request that the stand-in Messages server received.
struct MessagesRequest {
    /// By lower-case name.
    QMap<QString, QString> headers;
    QJsonObject body;

    QString model() const;
    QString system() const;

    /// What the user wrote in the last message, without its attachments.
    QString lastMessageText() const;
};

/// Stands in for the Messages API on loopback: refuses what the API would refuse, records every request, and answers
/// from a script.
class StandInMessagesServer {
public:
    using Responder = std::function<ScriptedAnswer(const MessagesRequest&)>;

    /// The only key that it accepts.
    static constexpr auto apiKey = "stand-in-key";

    explicit StandInMessagesServer(int port = LoopbackServer::anyPort);
    ~StandInMessagesServer();

    QString baseURL() const { return m_server.baseURL(); }

    /// The variables that point Tolva at this server.
    QProcessEnvironment environment() const;

    /// Scripts the answer to one request; answers are used in the order given.
    void enqueue(ScriptedAnswer answer);

    /// Answers the requests for which nothing is queued, on a thread of the server. Without one they get a 500.
    void setResponder(Responder responder);

    /// A responder for quick chat, which asks for a title at the same time as for its first answer.
    void answerChat(const ScriptedAnswer& answer, const QString& title);

    /// Lets held answers send so many more pieces.
    void release(int pieces = 1);
    /// Lets every answer that is queued or being sent run to its end. Answers queued later are held again.
    void releaseAll();

    QList<MessagesRequest> requests() const;
    /// Without those for a title.
    QList<MessagesRequest> chatRequests() const;

    /// How many answers the client hung up on before their end.
    int abandonedCount() const;

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    bool send(const ScriptedAnswer& answer, qsizetype requestIndex, httplib::DataSink& sink);
    bool waitForTurn(const ScriptedAnswer& answer, qsizetype requestIndex, httplib::DataSink& sink);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QList<ScriptedAnswer> m_script;
    Responder m_responder;
    QList<MessagesRequest> m_requests;
    int m_releasedPieces = 0;
    /// Requests with a lower index are no longer held.
    qsizetype m_firstHeldRequest = 0;
    int m_abandonedCount = 0;
    bool m_isStopping = false;
    LoopbackServer m_server;
};

} // namespace tolva::test
