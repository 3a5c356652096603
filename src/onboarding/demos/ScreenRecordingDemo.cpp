#include "onboarding/demos/Demos.h"

#include "gateway/TolvaGatewayEnvironment.h"
#include "onboarding/demos/DemoElements.h"
#include "platform/GlobalHotkeyManager.h"

namespace tolva {
namespace {

using namespace DemoPalette;
using namespace DesignTokens;

enum class Region { none, dragged, recorded, finished };

struct Phase : DemoPhase {
    Region region;
    bool isShortcutPressed;
    bool isEarlyInTheTake;
};

constexpr Phase phases[] = {
    {{900ms, 0}, Region::none, true, false},       {{1300ms, 1}, Region::dragged, false, false},
    {{1800ms, 2}, Region::recorded, false, true},  {{700ms, 2}, Region::recorded, true, false},
    {{1700ms, 3}, Region::finished, false, false},
};

/// The stop button above the elapsed time, whose last digit rolls from 3 to 7 as `early` falls from 1 to 0.
struct RecordingBarMock {
    qreal early;

    QSizeF size() const { return {26, 46}; }

    void paint(DemoScene& scene, const QRectF& bounds) const {
        scene.drawSurface(bounds, {capsuleRadius, {0.2, 6, 3}});
        scene.fillRounded({4, 7, 18, 18}, capsuleRadius, recordRed.opacity(0.18));
        scene.fillRounded({9, 12, 8, 8}, 2, recordRed);

        constexpr Font font = Font{7}.medium().monospaced();
        constexpr qreal roll = 4;
        const QRectF fixedDigits{4.5, 30, 13, 9};
        const QRectF lastDigit{fixedDigits.topRight(), QSizeF{5, 9}};
        scene.drawLabel(fixedDigits, "0:0", font, textPrimary, Qt::AlignRight | Qt::AlignVCenter);
        scene.drawLabel(lastDigit.translated(0, roll * (early - 1)), "3", font, textPrimary.opacity(early),
                        leadingAlignment);
        scene.drawLabel(lastDigit.translated(0, roll * early), "7", font, textPrimary.opacity(1 - early),
                        leadingAlignment);
    }
};

template <class Value>
Value mix(Value from, Value to, qreal amount) {
    return from + (to - from) * amount;
}

void draw(DemoScene& scene, const DemoTrack<Phase>& at, const QString& host) {
    const auto share = [&](Region region) {
        return at([region](const Phase& phase) { return phase.region == region; });
    };
    const qreal unopened = share(Region::none);
    const qreal recording = share(Region::recorded);
    const qreal finished = share(Region::finished);
    const qreal regionOpacity = std::min(share(Region::dragged) + recording, 1.0);

    scene.draw(DemoWindow{210, 128, 5}, {{150, 98}});
    scene.draw(DemoRegion{mix(QSizeF{168, 100}, {4, 4}, unopened), Color::mix(accent, recordRed, recording),
                          at.current().region == Region::dragged, accent.opacity(0.08 * regionOpacity)},
               {mix(QPointF{150, 98}, {66, 48}, unopened), regionOpacity});
    scene.draw(DemoShortcut{hotkeys::toggleRecording},
               DemoShortcut::pressedAt({150, 24}, at(&Phase::isShortcutPressed)));
    scene.draw(RecordingBarMock{at(&Phase::isEarlyInTheTake)}, {{std::lerp(320, 281, recording), 98}, recording});
    scene.draw(DemoToast{"link", host + "/r/k7Qm copied", successGreen},
               {{150, std::lerp(170, 150, finished)}, finished});
    scene.draw(DemoCursor{}, {mix(QPointF{236, 150}, {68, 50}, unopened)});
}

} // namespace

DemoStage* screenRecordingDemo() {
    const QString host = TolvaGatewayEnvironment::shareHost();
    const QStringList steps{
        "Press the shortcut",
        "Drag out a region, or take the whole screen",
        "Record — press the shortcut again to stop",
        "A " + host + " link is on your clipboard, ready to paste",
    };
    return (new DemoStage)->play(DemoScript::of(steps, phases, draw, host));
}

} // namespace tolva
