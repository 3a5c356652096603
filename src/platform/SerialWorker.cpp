#include "platform/SerialWorker.h"

#include <csignal>

namespace tolva {
namespace {

constexpr std::chrono::milliseconds graceAtExit = 1s;

/// Writing to a service that has gone must fail, not end the process.
void blockBrokenPipeSignal() {
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
}

} // namespace

SerialWorker& SerialWorker::create() {
    return *new SerialWorker;
}

SerialWorker::SerialWorker() {
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    post(blockBrokenPipeSignal);
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed,
                     [this] { m_pool.waitForDone(static_cast<int>(graceAtExit.count())); });
}

} // namespace tolva
