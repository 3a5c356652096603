#include "core/HTTPClient.h"

#include "support/Wait.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gmock/gmock.h>

namespace tolva::test {
namespace {

/// Answers every request with the same bytes, which need not be sound HTTP.
struct RawServer {
    explicit RawServer(QByteArray response, bool hangUp = true) {
        listener.listen(QHostAddress::LocalHost);
        QObject::connect(&listener, &QTcpServer::newConnection, [=, this] {
            QTcpSocket* socket = listener.nextPendingConnection();
            sockets.append(socket);
            QObject::connect(socket, &QTcpSocket::disconnected, &listener, [this] { closed = true; });
            QObject::connect(socket, &QTcpSocket::readyRead, [=, this] {
                received += socket->readAll();
                socket->write(response);
                if (hangUp)
                    socket->disconnectFromHost();
            });
        });
    }

    void hangUp() {
        for (QTcpSocket* socket : std::exchange(sockets, {}))
            socket->disconnectFromHost();
    }

    QByteArray address() const { return "http://127.0.0.1:" + QByteArray::number(listener.serverPort()) + '/'; }
    HTTPRequest request() const { return {.url = QUrl{address()}}; }

    QByteArray received;
    bool closed = false;
    QList<QPointer<QTcpSocket>> sockets;
    QTcpServer listener;
};

/// The lines of the response, and "!" if it broke off.
QStringList linesOf(const QByteArray& response) {
    const RawServer server{response};
    HTTPClient client;
    auto stream = await(client.lines(server.request(), {}));
    QStringList lines;
    while (true) {
        const auto line = stream ? await(stream->nextLine({})) : stream.error();
        if (!line)
            return lines << "!";
        if (!*line)
            return lines;
        lines << **line;
    }
}

TEST(HTTPClient, DeliversTheLinesOfAnyStatusAndThenTheFailure) {
    const std::pair<const char*, QStringList> cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", {}},
        {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\na\r\n\r\nb\u2028c\rd", {"a", "", "b\u2028c", "d"}},
        {"HTTP/1.1 500 Oops\r\nContent-Length: 2\r\n\r\n{}", {"{}"}},
        {"HTTP/1.1 401 No\r\nContent-Length: 2\r\n\r\n{}", {"{}"}},
        {"HTTP/1.1 401 No\r\nWWW-Authenticate: Bearer\r\nContent-Length: 2\r\n\r\n{}", {"{}"}},
        {"HTTP/1.1 400 Bad\r\nContent-Length: 2\r\n\r\n{}", {"{}"}},
        {"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nwhole\nhal", {"whole", "!"}},
        {"", {"!"}},
    };
    for (const auto& [response, lines] : cases)
        EXPECT_EQ(linesOf(response), lines) << response;

    // Qt decompresses a body to other than its length as sent.
    const QByteArray compressed = qCompress("tiny\n").sliced(4);
    EXPECT_EQ(linesOf("HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " +
                      QByteArray::number(compressed.size()) + "\r\n\r\n" + compressed),
              QStringList{"tiny"});
}

// Qt now and then takes a connection that closes in the middle of a body for its end.
TEST(HTTPClient, ABodyThatBreaksOffIsNeverTakenForTheWhole) {
    RawServer server{"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nwhole\n", false};
    HTTPClient client;
    for (int round = 0; round < 100; ++round) {
        auto stream = await(client.lines(server.request(), {}));
        ASSERT_TRUE(stream);
        const auto line = await(stream->nextLine({}));
        ASSERT_TRUE(line && *line == "whole");
        server.hangUp();
        const auto end = await(stream->nextLine({}));
        ASSERT_TRUE(!end && end.error().message == "Connection closed") << round;
    }
}

TEST(HTTPClient, CancellingEndsTheTransfer) {
    const RawServer server{"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n", false};
    HTTPClient client;
    TaskScope scope;
    client.send(server.request(), scope.token());
    ASSERT_TRUE(waitUntil([&] { return !server.received.isEmpty(); }));
    scope.cancel();
    EXPECT_TRUE(waitUntil([&] { return server.closed; }));
}

TEST(HTTPClient, KeepsToItsLimits) {
    HTTPClient client;
    EXPECT_FALSE(await(client.send({.url = QUrl{"file:///etc/passwd"}}, {})));

    const RawServer silent{"", false};
    EXPECT_EQ(await(client.send({.url = silent.request().url, .timeout = 20ms}, {})).error().message,
              "The request timed out.");

    const RawServer large{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n12345"};
    EXPECT_FALSE(await(client.send({.url = large.request().url, .maxBodyBytes = 4}, {})));
    EXPECT_EQ(await(client.send({.url = large.request().url, .maxBodyBytes = 5}, {}))->body, "12345");
}

TEST(HTTPClient, FollowsARedirectToAnotherHostOnlyWhenAllowed) {
    const RawServer other{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi"};
    const RawServer first{"HTTP/1.1 307 Moved\r\nContent-Length: 1\r\nLocation: " + other.address() + "\r\n\r\nx"};
    HTTPClient client;
    EXPECT_FALSE(await(client.send(first.request(), {})));
    EXPECT_EQ(other.received, "");
    EXPECT_EQ(await(client.send({.url = first.request().url, .mayRedirectToOtherHosts = true}, {}))->body, "hi");
}

} // namespace
} // namespace tolva::test
