#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace tolva::bench {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

template <class T>
T median(std::vector<T> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

/// The median of `runs` measurements.
template <class Measure>
auto medianOf(int runs, Measure measure) {
    std::vector<decltype(measure())> values;
    for (int run = 0; run < runs; ++run)
        values.push_back(measure());
    return median(std::move(values));
}

/// The time on the clock that `work` takes.
Milliseconds timeOf(const std::function<void()>& work);
/// The time from `start` until the condition holds. Runs the event loop, and looks every millisecond.
Milliseconds timeUntil(const std::function<bool()>& condition, Clock::time_point start = Clock::now());
/// Runs the event loop for a while.
void runFor(std::chrono::milliseconds period);

/// The processor time that a process has used so far, on all its threads.
Milliseconds cpuTime(qint64 pid = QCoreApplication::applicationPid());
/// The processor time that this process uses during `work`.
Milliseconds cpuTimeOf(const std::function<void()>& work);
/// The processor time of one call of something quick. Google Benchmark repeats it until the figure is steady.
Milliseconds cpuTimePerCall(const std::function<void()>& work);

double residentMiB(qint64 pid = QCoreApplication::applicationPid());
/// How often the threads of another process ran during `period`.
int wakeUpsDuring(qint64 pid, std::chrono::milliseconds period);

/// Watches, for as long as it lives, how long this thread stays away from its event loop.
class StallMonitor {
public:
    StallMonitor();
    Milliseconds longest() const;

private:
    QTimer m_heartbeat;
    Clock::time_point m_lastBeat = Clock::now();
    Milliseconds m_longest{};
};

} // namespace tolva::bench
