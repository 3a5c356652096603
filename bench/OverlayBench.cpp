// How long the user waits for the overlay, and for each piece of an answer, in the built application.

#include "bench/support/Report.h"
#include "bench/support/WindowMaps.h"
#include "platform/Clipboard.h"
#include "support/DesktopTest.h"
#include "support/StandInMessagesServer.h"

namespace tolva::bench {
namespace {

using namespace test;

constexpr int selections = 21;
constexpr int launches = 5;
constexpr auto debounce = 200ms;
constexpr int deltaCount = 120;
constexpr Milliseconds frame{1000.0 / 60};
/// Longer than any of the overlay's animations.
constexpr auto settlingTime = 400ms;
constexpr auto pauseBetweenDeltas = 30ms;

/// On this program's own desktop, where it sees the very moment at which the editor makes its selection.
TEST(Overlay, Opening) {
    const TestDesktop& desktop = TestDesktop::current();
    const Editor editor{desktop, EditorKind::mousepad, "helo wrld"};

    for (const QString style : {"dot", "toolbar"}) {
        // One launch gives one first opening, which varies from launch to launch by a third.
        std::vector<Milliseconds> firstOpenings;
        Milliseconds laterOpening{};
        for (int launch = 0; launch < launches; ++launch) {
            RunningTolva tolva{desktop, {.defaults = {{"quickActionsStyle", style}}}};
            ClipboardMonitor primary{ClipboardKind::primary};
            Clock::time_point selectedAt;
            QObject::connect(&primary, &ClipboardMonitor::changed, [&] { selectedAt = Clock::now(); });

            const auto timeToOverlay = [&] {
                desktop.press("End");
                runFor(settlingTime);
                requireThat("the overlay has closed", [&] { return tolva.windows().isEmpty(); });
                WindowMaps maps{desktop.environment().value("DISPLAY")};
                editor.selectAll();
                std::optional<Clock::time_point> shownAt;
                std::ignore = timeUntil([&] { return (shownAt = maps.firstMappedBy(tolva.pid())).has_value(); });
                return Milliseconds{*shownAt - selectedAt} - debounce;
            };
            firstOpenings.push_back(timeToOverlay());
            if (launch == launches - 1)
                laterOpening = medianOf(selections, timeToOverlay);
        }
        report(QString{"selection to the first %1 after launch, beyond the debounce"}.arg(style), median(firstOpenings),
               30ms);
        report(QString{"selection to visible %1, beyond the debounce"}.arg(style), laterOpening, 30ms);
    }
}

class OverlayAnswer : public DesktopTest {
protected:
    StandInMessagesServer server;
};

/// From the server sending a delta to other pixels on the X server, which includes parsing it.
TEST_F(OverlayAnswer, DeltaToScreen) {
    startDesktop({.compositor = false});
    auto& tolva = launch({
        .defaults = {{"quickActionsStyle", "toolbar"}},
        .environment = {{"ANTHROPIC_BASE_URL", server.baseURL()}, {"ANTHROPIC_API_KEY", StandInMessagesServer::apiKey}},
    });
    const Editor editor{desktop(), EditorKind::mousepad, "helo wrld"};
    server.enqueue(ScriptedAnswer::deltas(QStringList(deltaCount + 1, "**some** words ")).held());
    server.release();
    desktop().movePointer({600, 150});
    editor.selectAll();
    tolva.click("Rewrite");
    tolva.waitFor("Stop");
    runFor(settlingTime);

    std::vector<Milliseconds> times;
    for (int delta = 0; delta < deltaCount; ++delta) {
        const QRect panel = tolva.windows().last().geometry;
        const QImage before = desktop().screenshot(panel);
        const auto sentAt = Clock::now();
        server.release();
        times.push_back(timeUntil([&] { return desktop().screenshot(panel) != before; }, sentAt));
        runFor(pauseBetweenDeltas);
    }
    std::ranges::sort(times);
    report("delta to screen, median", median(times), frame);
    report("delta to screen, 95th percentile", times[times.size() * 95 / 100], frame);
}

} // namespace
} // namespace tolva::bench
