#include "bench/support/Report.h"
#include "support/DesktopTest.h"
#include "support/StandInGateway.h"

namespace tolva::bench {
namespace {

using namespace test;

struct Dictation : DesktopTest {
    /// The time from the key going down until the condition holds.
    Milliseconds timeFromHotkey(const std::function<bool()>& condition) {
        desktop().keyDown("ctrl+alt");
        desktop().keyDown("space");
        const Milliseconds time = timeUntil(condition);
        desktop().keyUp("space+ctrl+alt");
        return time;
    }
};

TEST_F(Dictation, StartsAtOnceAndSendsAMinuteWithoutDelay) {
    StandInGateway gateway;
    auto& tolva = launch({.environment = gateway.environment()});

    // The line is written when the microphone's stream runs.
    report("hotkey to a running microphone, first use",
           timeFromHotkey([&] { return tolva.log().contains("Recording started"); }), 150ms);
    runFor(60s);
    report("stop to request received, one minute",
           timeFromHotkey([&] { return !gateway.calls("POST ai/transcribe").isEmpty(); }), 100ms);
}

} // namespace
} // namespace tolva::bench
