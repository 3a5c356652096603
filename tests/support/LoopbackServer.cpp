#include "support/LoopbackServer.h"

#include <httplib.h>

#include <stdexcept>

namespace tolva::test {
namespace {

constexpr auto host = "127.0.0.1";

} // namespace

LoopbackServer::LoopbackServer() : m_server(std::make_unique<httplib::Server>()) {
    // The library's default, SO_REUSEPORT, would let two servers share a port unnoticed.
    m_server->set_socket_options([](socket_t socket) {
        const int isOn = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &isOn, sizeof isOn);
    });
    m_server->set_tcp_nodelay(true);
    // An idle connection would hold one of the few threads, and `stop`, for seconds.
    m_server->set_keep_alive_max_count(1);
    // The library would compress every answer at its slowest setting, which took longer than the rest of a request.
    // Undoing that is the client library's work, not Tolva's.
    m_server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

LoopbackServer::~LoopbackServer() {
    stop();
}

void LoopbackServer::start(int port) {
    if (port == anyPort)
        m_port = m_server->bind_to_any_port(host);
    else
        m_port = m_server->bind_to_port(host, port) ? port : -1;
    if (m_port < 0)
        throw std::runtime_error("Cannot listen on port " + std::to_string(port) + ".");

    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // The library ignores a stop that comes before its loop runs.
    while (!m_server->is_running())
        std::this_thread::yield();
}

void LoopbackServer::stop() {
    if (!m_thread.joinable())
        return;
    m_server->stop();
    m_thread.join();
}

QString LoopbackServer::baseURL() const {
    return QString("http://%1:%2").arg(host).arg(m_port);
}

} // namespace tolva::test
