#include "bench/support/Measure.h"

#include "support/Require.h"

#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <ctime>

namespace tolva::bench {

namespace {

/// A number from a status file of /proc.
qint64 statusField(const QString& folder, const QString& name) {
    QFile file{folder + "/status"};
    const QString status = file.open(QFile::ReadOnly) ? file.readAll() : QByteArray{};
    return QRegularExpression{"\\n" + name + ":\\s*(\\d+)"}.match(status).captured(1).toLongLong();
}

/// How often each thread has gone to sleep.
QHash<QString, qint64> sleepsByThread(qint64 pid) {
    QHash<QString, qint64> sleeps;
    const QDir threads{QString{"/proc/%1/task"}.arg(pid)};
    for (const QString& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sleeps[thread] = statusField(threads.filePath(thread), "voluntary_ctxt_switches");
    if (sleeps.isEmpty())
        throw test::StepFailed{"The process to watch has ended"};
    return sleeps;
}

/// Keeps Google Benchmark's result instead of printing it.
struct LastRun : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override { time = Milliseconds{runs.back().GetAdjustedCPUTime()}; }

    Milliseconds time{};
};

} // namespace

Milliseconds timeOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return Clock::now() - start;
}

Milliseconds timeUntil(const std::function<bool()>& condition, Clock::time_point start) {
    QTimer wakeUp;
    wakeUp.setTimerType(Qt::PreciseTimer);
    wakeUp.start(1ms);
    test::requireThat("the measured step is done", condition);
    return Clock::now() - start;
}

void runFor(std::chrono::milliseconds period) {
    QEventLoop loop;
    QTimer::singleShot(period, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

Milliseconds cpuTime(qint64 pid) {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(pid_t(pid), &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw test::StepFailed{"The process to measure has ended"};
    return std::chrono::seconds{time.tv_sec} + std::chrono::nanoseconds{time.tv_nsec};
}

Milliseconds cpuTimeOf(const std::function<void()>& work) {
    const Milliseconds before = cpuTime();
    work();
    return cpuTime() - before;
}

Milliseconds cpuTimePerCall(const std::function<void()>& work) {
    const auto repeat = [&work](benchmark::State& state) {
        while (state.KeepRunning())
            work();
    };
    benchmark::RegisterBenchmark("call", repeat)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    LastRun run;
    benchmark::RunSpecifiedBenchmarks(&run, "call");
    benchmark::ClearRegisteredBenchmarks();
    return run.time;
}

double residentMiB(qint64 pid) {
    return double(statusField(QString{"/proc/%1"}.arg(pid), "VmRSS")) / 1024;
}

int wakeUpsDuring(qint64 pid, std::chrono::milliseconds period) {
    const auto before = sleepsByThread(pid);
    runFor(period);
    const auto after = sleepsByThread(pid);
    qint64 total = 0;
    for (const auto& [thread, sleeps] : after.asKeyValueRange())
        total += sleeps - before.value(thread);
    return int(total);
}

StallMonitor::StallMonitor() {
    m_heartbeat.setTimerType(Qt::PreciseTimer);
    m_heartbeat.callOnTimeout([this] {
        m_longest = longest();
        m_lastBeat = Clock::now();
    });
    m_heartbeat.start(1ms);
}

Milliseconds StallMonitor::longest() const {
    return std::max<Milliseconds>(m_longest, Clock::now() - m_lastBeat);
}

} // namespace tolva::bench
