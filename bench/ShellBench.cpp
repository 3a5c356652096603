// What Tolva costs while it only sits in the tray, against a Qt program that does nothing else.

#include "bench/support/Report.h"
#include "support/DesktopTest.h"

namespace tolva::bench {
namespace {

using namespace test;

constexpr int launches = 21;
constexpr auto settlingTime = 3s;
constexpr auto idlePeriod = 10s;

class Shell : public DesktopTest {
protected:
    static Launch launchOf(const QString& program) {
        return {.defaults = {{"tolvaBarEnabled", true}},
                .program = QCoreApplication::applicationDirPath() + '/' + program,
                .waitUntilStarted = false};
    }

    bool trayHasIcon() { return !desktop().screen().trayIcons().isEmpty(); }

    Milliseconds timeToTrayIcon(const QString& program) {
        requireThat("the tray is empty", [this] { return !trayHasIcon(); });
        RunningTolva running{desktop(), launchOf(program)};
        const Milliseconds time = timeUntil([this] { return trayHasIcon(); }, running.startTime());
        if (program == "tolva")
            running.waitForLog("Tolva started");
        return time;
    }
};

TEST_F(Shell, Launch) {
    // Taking turns spreads whatever else the machine does over both.
    std::vector<Milliseconds> tolva, bare;
    for (int run = 0; run < launches; ++run) {
        tolva.push_back(timeToTrayIcon("tolva"));
        bare.push_back(timeToTrayIcon("bare_tray"));
    }
    reportRatio("launch to tray icon, against a bare tray program", median(tolva), median(bare), atMost(1.5));
}

TEST_F(Shell, Idle) {
    const RunningTolva& bare = launch(launchOf("bare_tray"));
    const RunningTolva& tolva = launch(launchOf("tolva"));
    runFor(settlingTime);

    report("wake-ups in 10 s, idle and signed out", wakeUpsDuring(tolva.pid(), idlePeriod), {}, atMost(0));
    reportRatio("idle resident memory, against a bare tray program", residentMiB(tolva.pid()), residentMiB(bare.pid()),
                "MiB", atMost(2));
}

} // namespace
} // namespace tolva::bench
