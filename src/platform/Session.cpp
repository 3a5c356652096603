#include "platform/Session.h"

#include <QGuiApplication>
#include <QPauseAnimation>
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
    if (current && Session::hasEnded()) {
        emit current->ended();
        ::_exit(EXIT_SUCCESS);
    }
}

/// exit() destroys thread-local objects, the newest first, before it calls what `atexit` was given. Qt's data for the
/// thread and its animation timers are among them, and deleting a window needs both: so the timers are made now, and
/// the handler after them.
void installExitHandler() {
    QPauseAnimation animation;
    animation.start();
    animation.stop();
    thread_local const auto handler = qScopeGuard(onExit);
}

} // namespace

bool Session::hasDisplay() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

bool Session::hasEnded() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && xcb_connection_has_error(x11->connection());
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

    installExitHandler();
}

// The signal handlers stay, so that a second signal does not cut the stop sequence short.
Session::~Session() {
    current = nullptr;
}

} // namespace tolva
