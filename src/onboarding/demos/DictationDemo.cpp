#include "onboarding/demos/Demos.h"

#include "onboarding/demos/DemoElements.h"
#include "platform/GlobalHotkeyManager.h"

namespace tolva {
namespace {

using namespace DesignTokens;

enum class Pill { hidden, listening, resting, transcribing };

struct Phase : DemoPhase {
    Pill pill;
    bool isShortcutPressed;
    bool isWritten;

    bool showsPill() const { return pill != Pill::hidden; }
    bool isTranscribing() const { return pill == Pill::transcribing; }
};

constexpr Phase phases[] = {
    {{900ms, 0}, Pill::hidden, true, false},  {{2000ms, 1}, Pill::listening, false, false},
    {{700ms, 2}, Pill::resting, true, false}, {{800ms, 2}, Pill::transcribing, false, false},
    {{1900ms, 3}, Pill::hidden, false, true},
};

constexpr auto sentence = "Ship the settings redesign on Friday";
constexpr auto caretBlink = 550ms;
constexpr Curve writing = Curve::easeOut(350ms);
constexpr Curve pillChange = Curve::easeInOut(200ms);

/// A field whose blinking caret gives way to the sentence as `written` rises from 0 to 1.
struct TextFieldMock {
    qreal written;

    QSizeF size() const { return {168, 18}; }

    void paint(DemoScene& scene, const QRectF& bounds) const {
        scene.fillRounded(bounds, 4, DemoPalette::stageGradient);
        scene.strokeBorder(bounds, 4, accent.opacity(0.7));
        scene.drawLabel(bounds.adjusted(6, 0, 0, 0), sentence, Font{7.5}, textPrimary.opacity(written),
                        leadingAlignment);

        const auto elapsed = scene.moment().elapsed();
        if (elapsed / caretBlink % 2 == 0)
            scene.fillRounded({6, 4.5, 1, 9}, 0, textPrimary.opacity(1 - written));
        scene.redrawWithin(caretBlink - elapsed % caretBlink);
    }
};

/// The microphone beside a waveform, which gives way to a word as `transcribing` rises from 0 to 1.
struct DictationPillMock {
    static constexpr auto word = "Transcribing…";
    static constexpr Font font = Font{9}.medium();
    static constexpr QMarginsF padding{26, 6, 10, 6};

    bool listening;
    qreal transcribing;

    DemoWaveform waveform() const { return {listening, 7}; }

    QSizeF size() const {
        const QSizeF bars = waveform().size();
        return QSizeF{std::lerp(bars.width(), paddedTextSize(word, font).width(), transcribing), bars.height()}.grownBy(
            padding);
    }

    void paint(DemoScene& scene, const QRectF& bounds) const {
        scene.drawSurface(bounds, {capsuleRadius});
        scene.drawIcon({15, bounds.center().y()}, "mic.badge.sparkles.fill", 10,
                       listening ? DemoPalette::recordRed : textTertiary);
        const QRectF content = bounds - padding;
        scene.draw(waveform(), {content.center(), 1 - transcribing});
        scene.clipTo(content.adjusted(0, 0, 1, 0));
        scene.drawLabel({content.topLeft(), paddedTextSize(word, font)}, word, font,
                        textSecondary.opacity(transcribing));
    }
};

void draw(DemoScene& scene, const DemoTrack<Phase>& at) {
    const auto field = [&] { scene.draw(TextFieldMock{at(&Phase::isWritten, writing)}, {{98, 71}}); };
    const qreal pill = at(&Phase::showsPill);

    scene.draw(DemoWindow{.width = 210, .height = 128, .lines = 2, .decoration = field}, {{150, 98}});
    scene.draw(DemoShortcut{hotkeys::toggleDictation},
               DemoShortcut::pressedAt({150, 24}, at(&Phase::isShortcutPressed)));
    scene.draw(DictationPillMock{at.current().pill == Pill::listening, at(&Phase::isTranscribing, pillChange)},
               {{150, std::lerp(172, 152, pill)}, pill});
}

} // namespace

DemoStage* dictationDemo() {
    const QStringList steps{
        "Press the shortcut — the mic is live at once",
        "Say what you want written",
        "Press again to stop",
        "The words land right where your cursor was",
    };
    return (new DemoStage)->play(DemoScript::of(steps, phases, draw));
}

} // namespace tolva
