#include "core/Async.h"

namespace tolva {

Task<> sleepFor(std::chrono::milliseconds duration, std::stop_token stop) {
    const Completion<> elapsed;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [elapsed] { elapsed.resolve(); });
    timer.start(duration);
    co_await elapsed.wait(stop);
}

} // namespace tolva
