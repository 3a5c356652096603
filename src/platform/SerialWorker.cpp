#include "platform/SerialWorker.h"

#include <QDeadlineTimer>

#include <csignal>
#include <mutex>
#include <vector>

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

std::mutex workersMutex;
std::vector<QThreadPool*> workers;

/// Runs before the application takes Qt's shared pool down: work still running here may start tasks there, as
/// QImage does for a large picture, and the shared pool is not safe to start on while it is being destroyed.
void finishWorkers() {
    const QDeadlineTimer deadline{graceAtExit};
    const std::scoped_lock lock{workersMutex};
    for (QThreadPool* pool : workers)
        pool->waitForDone(static_cast<int>(deadline.remainingTime()));
}

} // namespace

SerialWorker& SerialWorker::create() {
    return *new SerialWorker;
}

SerialWorker::SerialWorker() {
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    post(blockBrokenPipeSignal);
    const std::scoped_lock lock{workersMutex};
    if (workers.empty())
        qAddPostRoutine(finishWorkers);
    workers.push_back(&m_pool);
}

} // namespace tolva
