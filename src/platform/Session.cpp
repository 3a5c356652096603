#include "platform/Session.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace tolva {
namespace {

Session* current = nullptr;
int signalEvents = -1;

void onSignal(int) {
    const int interruptedErrno = errno;
    ::eventfd_write(signalEvents, 1);
    errno = interruptedErrno;
}

/// Qt answers a broken connection to the X server with exit(1), which leaves only an exit handler to save the stores.
void onExit() {
    if (!current)
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && xcb_connection_has_error(x11->connection())) {
        emit current->ended();
        ::_exit(EXIT_SUCCESS);
    }
}

} // namespace

bool Session::hasDisplay() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

Session::Session() {
    current = this;

    signalEvents = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    connect(new QSocketNotifier{signalEvents, QSocketNotifier::Read, this}, &QSocketNotifier::activated, this, [this] {
        eventfd_t count = 0;
        ::eventfd_read(signalEvents, &count);
        emit terminationRequested();
    });
    struct sigaction action{};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);

    // The login item decides whether Tolva starts with the next session, not the session manager.
    connect(qGuiApp, &QGuiApplication::saveStateRequest, this,
            [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });

    // exit() destroys the thread's own objects, newest first, before it runs any handler of atexit(). Qt keeps its data
    // for the thread in one of them, and no window can be deleted without it.
    thread_local const auto exitHandler = qScopeGuard(onExit);
}

// The signal handlers stay, so that a second signal does not cut the stop sequence short.
Session::~Session() {
    current = nullptr;
}

} // namespace tolva
