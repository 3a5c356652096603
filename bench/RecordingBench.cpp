// The memory of the built application during a take whose uploads fall ever further behind.

#include "bench/support/BusyScreen.h"
#include "bench/support/Report.h"
#include "support/DesktopTest.h"
#include "support/StandInGateway.h"

namespace tolva::bench {
namespace {

using namespace test;

constexpr auto hotkey = "super+shift+3";

struct Recording : DesktopTest {
    /// Records the whole display, and returns once the upload is complete.
    void record(RunningTolva& tolva, const std::function<void()>& meanwhile) {
        ++takeCount;
        desktop().press(hotkey);
        requireThat("the selector shows", [&] { return !tolva.windows().isEmpty(); });
        desktop().click(desktop().screen().geometry().center());
        tolva.waitForLog("Recording 1920x1080", takeCount);
        meanwhile();
        desktop().press(hotkey);
        tolva.waitForLog("Recording ready", takeCount);
        requireThat("the card and the banner have gone", [&] { return tolva.windows().isEmpty(); });
    }

    StandInGateway gateway;
    int takeCount = 0;
};

TEST_F(Recording, MemoryWithASlowGateway) {
    const BusyScreen busy{desktop()};
    auto& tolva = launch({.environment = gateway.environment()});
    record(tolva, [] { runFor(1s); }); // The plug-in stays loaded.
    const double before = residentMiB(tolva.pid());

    // One request in 15 seconds gets through, where the take makes five.
    const auto recordSlowly = [&](int requests) {
        for (int request = 0; request < requests; ++request) {
            runFor(15s);
            gateway.release();
            gateway.hold("PUT recordings/*/files/*");
        }
        return residentMiB(tolva.pid());
    };
    double early = 0, late = 0;
    gateway.hold("PUT recordings/*/files/*");
    record(tolva, [&] {
        early = recordSlowly(2);
        late = recordSlowly(4);
        gateway.heal();
    });

    reportRatio("memory after 90 s with a slow gateway, against after 30 s", late, early, "MiB", atMost(1.1));
    reportRatio("memory after that take, against before it", residentMiB(tolva.pid()), before, "MiB", atMost(1.1));
}

} // namespace
} // namespace tolva::bench
