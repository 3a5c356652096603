#pragma once

#include <QString>

#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace tolva::test {

/// An HTTP server on 127.0.0.1 that answers on threads of its own. Make it the last member of a stand-in, so that it
/// stops before the state that its handlers use goes away.
class LoopbackServer {
public:
    static constexpr int anyPort = 0;

    LoopbackServer();
    ~LoopbackServer();

    /// Where handlers are added, before `start`.
    httplib::Server& routes() { return *m_server; }

    /// Returns once connections are accepted. Throws `std::runtime_error` when the port is taken.
    void start(int port = anyPort);

    /// Waits for the running handlers. The port refuses connections until the server is started again.
    void stop();

    int port() const { return m_port; }

    /// "http://127.0.0.1:<port>"
    QString baseURL() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = anyPort;
};

} // namespace tolva::test
