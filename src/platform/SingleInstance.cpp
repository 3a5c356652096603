#include "platform/SingleInstance.h"

#include "core/Files.h"
#include "core/Logger.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSocketNotifier>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace tolva {
namespace {

using namespace std::chrono_literals;

const Logger logger{"SingleInstance"};

constexpr char socketName[] = "instance.socket";
constexpr QByteArrayView quitMessage = "quit";
constexpr QByteArrayView openPrefix = "open ";
constexpr qsizetype maxMessageBytes = 16 * 1024;
constexpr auto pollInterval = 10ms;

/// A socket's address holds about a hundred bytes, so it names the folder by its descriptor.
struct Address : sockaddr_un {
    explicit Address(int directory) : sockaddr_un{.sun_family = AF_UNIX} {
        std::snprintf(sun_path, sizeof sun_path, "/proc/self/fd/%d/%s", directory, socketName);
    }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(this); }
};

int makeSocket() {
    return ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

bool isSameUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

} // namespace

SingleInstance::SingleInstance(const QString& directory) {
    if (const auto made = Files::makeDirectory(directory); !made)
        logger.error(made.error().message);
    m_directory = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

SingleInstance::~SingleInstance() {
    ::close(m_listener);
    ::close(m_directory);
}

bool SingleInstance::handOver(const QUrl& url) const {
    return send(openPrefix.toByteArray() + url.toEncoded());
}

void SingleInstance::takeOver(std::chrono::milliseconds patience) {
    const QDeadlineTimer deadline{patience};
    while (::flock(m_directory, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        if (deadline.hasExpired()) {
            logger.error("Another Tolva is running and did not quit");
            break;
        }
        // Asked every time, as the holder may be a launch that has only just taken over and does not listen yet.
        send(quitMessage.toByteArray());
        std::this_thread::sleep_for(pollInterval);
    }
    listen();
}

std::unique_ptr<QObject> SingleInstance::serve() {
    if (m_listener < 0)
        return nullptr;
    auto server = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
    connect(server.get(), &QSocketNotifier::activated, this, [this, server = server.get()] { accept(server); });
    return server;
}

bool SingleInstance::send(const QByteArray& message) const {
    const int socket = makeSocket();
    const auto closeSocket = qScopeGuard([socket] { ::close(socket); });
    const Address address{m_directory};
    return ::connect(socket, address.get(), sizeof address) == 0 && isSameUser(socket) &&
           ::send(socket, message.constData(), message.size(), MSG_NOSIGNAL) == message.size();
}

void SingleInstance::listen() {
    ::unlinkat(m_directory, socketName, 0);
    m_listener = makeSocket();
    ::fchmod(m_listener, S_IRUSR | S_IWUSR);
    const Address address{m_directory};
    if (::bind(m_listener, address.get(), sizeof address) != 0 || ::listen(m_listener, 8) != 0) {
        logger.error("Later launches cannot reach this one: " + qt_error_string());
        ::close(std::exchange(m_listener, -1));
    }
}

void SingleInstance::accept(QObject* server) {
    const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer < 0)
        return;
    auto* readable = new QSocketNotifier{peer, QSocketNotifier::Read, server};
    connect(readable, &QObject::destroyed, [peer] { ::close(peer); });
    connect(readable, &QSocketNotifier::activated, this, [this, peer, readable] {
        readable->setEnabled(false);
        readable->deleteLater();
        QByteArray message{maxMessageBytes, Qt::Uninitialized};
        const auto size = ::recv(peer, message.data(), message.size(), 0);
        if (size > 0 && isSameUser(peer))
            deliver(message.first(size));
    });
}

void SingleInstance::deliver(const QByteArray& message) {
    if (message == quitMessage)
        emit quitRequested();
    else if (message.startsWith(openPrefix))
        emit urlReceived(QUrl::fromEncoded(message.sliced(openPrefix.size())));
}

} // namespace tolva
