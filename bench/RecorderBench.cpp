// What recording the whole 1080p screen at 30 frames a second costs, against FFmpeg's own screen grabber.

#include "bench/support/BusyScreen.h"
#include "bench/support/Report.h"
#include "recording/LocalHLSSink.h"
#include "recording/SegmentingRecorder.h"
#include "support/MediaFile.h"
#include "support/Require.h"
#include "support/TestDesktop.h"

#include <QProcess>
#include <QRegularExpression>

namespace tolva::bench {
namespace {

using namespace test;

constexpr auto takeLength = 10s;
constexpr int frameRate = 30;

class Recorder : public testing::Test {
protected:
    /// Gives the take's duration in seconds.
    static double record(const std::function<void()>& meanwhile) {
        SegmentingRecorder recorder{{.frameRate = frameRate, .audioSource = RecordingSettings::AudioSource::none},
                                    std::make_shared<LocalHLSSink>(QDir::homePath())};
        if (const auto started = await(recorder.start({}, {})); !started)
            throw StepFailed{started.error().description()};
        meanwhile();
        return await(recorder.stop({}));
    }

    Milliseconds cpuTimeOfGrabber() const {
        const QString command = QString{"ffmpeg -nostdin -benchmark -f x11grab -framerate %1 -t %2 -i %3 -c:v libx264 "
                                        "-preset veryfast -pix_fmt yuv420p -f null -"}
                                    .arg(frameRate)
                                    .arg(takeLength.count())
                                    .arg(desktop.environment().value("DISPLAY"));
        const auto times = QRegularExpression{R"(utime=([\d.]+)s stime=([\d.]+)s)"}.match(
            runCommand(command.split(' '), desktop.environment()).errors);
        return (times.captured(1).toDouble() + times.captured(2).toDouble()) * 1s;
    }

    TestDesktop& desktop = TestDesktop::current();
};

TEST_F(Recorder, StillScreen) {
    const Milliseconds cpu = cpuTimeOf([] { record([] { runFor(takeLength); }); });
    reportRatio("CPU for 10 s of a still screen, against x11grab", cpu, cpuTimeOfGrabber(), atMost(0.25));
}

TEST_F(Recorder, BusyScreen) {
    const BusyScreen busy{desktop};
    double duration = 0;
    const Milliseconds cpu = cpuTimeOf([&] { duration = record([] { runFor(takeLength); }); });
    reportRatio("CPU for 10 s of a busy screen, against x11grab", cpu, cpuTimeOfGrabber(), atMost(1));
    const auto frames = static_cast<double>(MediaFile{QDir::home().filePath("index.m3u8")}.frameTimes().size());
    report("frames kept of a busy screen", 100 * frames / (duration * frameRate), "%", atLeast(99));
}

TEST_F(Recorder, Memory) {
    const BusyScreen busy{desktop};
    record([] { runFor(1s); }); // The plug-in stays loaded.
    runFor(1s);
    const double before = residentMiB();
    double early = 0, late = 0;
    record([&] {
        runFor(15s);
        early = residentMiB();
        runFor(45s);
        late = residentMiB();
    });
    runFor(1s);
    reportRatio("memory after 60 s of a take, against after 15 s", late, early, "MiB", atMost(1.1));
    // The allocator keeps some megabytes at the end of each thread's heap, which the next take uses again.
    reportRatio("memory kept after a take, against what it took", residentMiB() - before, late - before, "MiB",
                atMost(0.15));
}

} // namespace
} // namespace tolva::bench
