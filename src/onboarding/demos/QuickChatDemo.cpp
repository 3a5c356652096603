#include "onboarding/demos/Demos.h"

#include "core/PreferencesManager.h"
#include "onboarding/demos/DemoElements.h"
#include "platform/GlobalHotkeyManager.h"

namespace tolva {
namespace {

using namespace DesignTokens;

struct Phase : DemoPhase {
    qreal panelY;
    qreal panelHeight;
    bool showsPanel;
    bool isTyped;
    bool isAnswered;
};

constexpr Phase phases[] = {
    {{900ms, 0}, 206, 28, false, false, false},
    {{1200ms, 1}, 152, 28, true, false, false},
    {{1400ms, 2}, 152, 28, true, true, false},
    {{2000ms, 3}, 124, 84, true, true, true},
};

struct Place {
    const char* words;
    qreal x;
};

/// In the order of `QuickChatPanelPosition`.
constexpr Place places[] = {{"bottom center", 150}, {"bottom left", 84}, {"bottom right", 216}};

constexpr Curve typing = Curve::easeInOut(200ms);
constexpr Curve answering = Curve::easeInOut(250ms);

/// The question above its answer. `typed` and `answered` run from 0 to 1.
struct ChatPanelMock {
    qreal height;
    qreal typed;
    qreal answered;

    QSizeF size() const { return {152, height}; }

    void paint(DemoScene& scene, const QRectF& bounds) const {
        constexpr QRectF input{25, 0, 118, 28};
        scene.drawSurface(bounds, {9, {0.2, 8, 4}});
        scene.drawIcon({14, input.center().y()}, "sparkles", 10, accent);
        scene.drawLabel(input, "Ask anything…", Font{9}, textTertiary.opacity(1 - typed), leadingAlignment);
        scene.drawLabel(input, "Summarize this page", Font{9}.medium(), textPrimary.opacity(typed), leadingAlignment);

        scene.clipTo(bounds);
        scene.fillRounded({0, input.bottom(), bounds.width(), 1}, 0, DemoPalette::surfaceStroke.opacity(answered));
        scene.drawTextLines({10, input.bottom() + 11}, {112, 96, 70}, 4, 9, DemoPalette::mutedDetail.opacity(answered));
    }
};

void draw(DemoScene& scene, const DemoTrack<Phase>& at, const Place& place) {
    const qreal panel = at(&Phase::showsPanel);
    scene.draw(DemoWindow{200, 110, 5}, {{150, 70}, std::lerp(1, 0.55, panel)});
    scene.draw(DemoShortcut{hotkeys::toggleQuickChat}, DemoShortcut::pressedAt({150, 24}, 1 - panel));
    scene.draw(ChatPanelMock{at(&Phase::panelHeight), at(&Phase::isTyped, typing), at(&Phase::isAnswered, answering)},
               {{place.x, at(&Phase::panelY)}, panel});
}

} // namespace

DemoStage* quickChatDemo() {
    auto* stage = new DemoStage;
    PreferencesManager::quickChatPanelPosition.observe(stage, [stage](QuickChatPanelPosition position) {
        const Place& place = places[int(position)];
        const QStringList steps{
            "Press the shortcut from any app",
            QString{"The panel appears at the %1 of the screen"}.arg(place.words),
            "Ask anything, or drop in a screenshot",
            "The answer shows up right there",
        };
        stage->play(DemoScript::of(steps, phases, draw, place));
    });
    return stage;
}

} // namespace tolva
