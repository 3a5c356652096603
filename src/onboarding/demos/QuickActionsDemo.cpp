#include "onboarding/demos/Demos.h"

#include "core/PreferencesManager.h"
#include "onboarding/demos/DemoElements.h"
#include "overlay/views/QuickActionPalette.h"
#include "platform/GlobalHotkeyManager.h"

namespace tolva {
namespace {

using namespace DesignTokens;
using namespace PreferencesManager;

enum class Act { select, pressShortcut, offer, pick, finish };

struct Phase : DemoPhase {
    Act act;

    bool isShortcutPressed() const { return act == Act::pressShortcut; }
    bool offersPrompts() const { return act == Act::offer || act == Act::pick; }
    bool isPicking() const { return act == Act::pick; }
    bool isFinished() const { return act == Act::finish; }
};

constexpr Phase automaticPhases[] = {
    {{1200ms, 0}, Act::select},
    {{1200ms, 1}, Act::offer},
    {{1300ms, 2}, Act::pick},
    {{1600ms, 3}, Act::finish},
};

constexpr Phase hotkeyPhases[] = {
    {{1200ms, 0}, Act::select}, {{700ms, 1}, Act::pressShortcut}, {{1200ms, 2}, Act::offer},
    {{1300ms, 3}, Act::pick},   {{1600ms, 4}, Act::finish},
};

/// Everything but the shortcut is placed from the window's top left corner.
constexpr QPointF windowOrigin{40, 22};
constexpr QRectF selection{11, 37, 171.12, 10};

constexpr std::array prompts{"Fix grammar", "Summarize", "Translate"};
constexpr Font promptFont = Font{8}.medium();
constexpr qreal inset = 3;
constexpr Curve unfolding = Curve::easeOut(180ms);

/// The prompts as a row of chips. `hoveringFirst` runs from 0 to 1.
struct ToolbarMock {
    static constexpr std::array chips{prompts[0], prompts[1], prompts[2], "…"};

    qreal hoveringFirst;

    static QSizeF chipSize(const char* text) { return paddedTextSize(text, promptFont, 6, 3); }

    QSizeF size() const {
        qreal width = inset;
        for (const char* text : chips)
            width += chipSize(text).width() + inset;
        return {width, chipSize(chips[0]).height() + 2 * inset};
    }

    void paint(DemoScene& scene, const QRectF& bounds) const {
        scene.drawSurface(bounds, {7});
        QRectF chip{{inset, inset}, chipSize(chips[0])};
        scene.fillRounded(chip, 4, selectionFill.opacity(hoveringFirst));
        for (const char* text : chips) {
            chip.setSize(chipSize(text));
            scene.drawLabel(chip, text, promptFont, textPrimary);
            chip.moveLeft(chip.right() + inset);
        }
    }
};

/// The dot above its menu, which unfolds as `open` rises from 0 to 1.
struct DotMock {
    qreal open;

    QSizeF size() const { return {84, 76}; }

    void paint(DemoScene& scene, const QRectF&) const {
        using namespace QuickActionPalette;
        constexpr QRectF dot{0, 0, 16, 16};
        scene.drawSurface(dot, {capsuleRadius, {0.3, 3, 1}, dotFill, dotBorder});
        scene.drawIcon(dot.center(), "vexel:ai-magic", 8, dotGlyph);

        constexpr qreal rowHeight = 16;
        constexpr QRectF menu{0, dot.bottom() + 3, 68, prompts.size() * rowHeight + 2 * inset};
        scene.drawLayer(
            menu.size(), {menu.center(), open, std::lerp(0.85, 1, open), {0, 0}}, [&](const QRectF& bounds) {
                scene.drawSurface(bounds, {.cornerRadius = 7, .fill = dotFill, .stroke = dotBorder});
                QRectF row{inset, inset, bounds.width() - 2 * inset, rowHeight};
                scene.fillRounded(row, 4, rowHighlight);
                for (const char* prompt : prompts) {
                    scene.drawLabel(row.adjusted(7, 0, 0, 0), prompt, promptFont, textPrimary, leadingAlignment);
                    row.translate(0, rowHeight);
                }
            });
    }
};

QPointF cursorDuring(Act act, QuickActionsStyle style) {
    if (act == Act::select)
        return {185.12, 48};
    if (act < Act::pick)
        return {189.12, 56};
    return style == QuickActionsStyle::toolbar ? QPointF{42, 68} : QPointF{199.12, 48};
}

void draw(DemoScene& scene, const DemoTrack<Phase>& at, QuickActionsStyle style) {
    const qreal offered = at(&Phase::offersPrompts);
    const qreal finished = at(&Phase::isFinished);
    const auto highlight = [&] {
        scene.fillRounded(selection.adjusted(0, 0, -selection.width() * finished, 0), 2, DemoPalette::selection);
    };

    scene.draw(DemoWindow{.width = 220, .height = 132, .lines = 5, .decoration = highlight},
               {windowOrigin + QPointF{110, 66}});
    scene.draw(DemoShortcut{hotkeys::showQuickActions},
               DemoShortcut::pressedAt({150, 20}, at(&Phase::isShortcutPressed)));
    if (style == QuickActionsStyle::toolbar)
        scene.draw(ToolbarMock{at(&Phase::isPicking)},
                   {windowOrigin + QPointF{80, 64}, offered, std::lerp(0.9, 1, offered)});
    else
        scene.draw(DotMock{at(&Phase::isPicking, unfolding)},
                   {windowOrigin + QPointF{231.12, std::lerp(78, 74, offered)}, offered});
    scene.draw(DemoToast{"sparkles", "Grammar fixed", accent},
               {windowOrigin + QPointF{80, std::lerp(76, 64, finished)}, finished});
    scene.draw(DemoCursor{},
               {windowOrigin + at([style](const Phase& phase) { return cursorDuring(phase.act, style); })});
}

DemoScript currentScript() {
    const bool usesHotkey = quickActionsTrigger.get() == QuickActionsTrigger::hotkey;
    const QuickActionsStyle style = quickActionsStyle.get();

    QStringList steps{"Select some text in any app"};
    if (usesHotkey)
        steps << "Press the shortcut";
    if (style == QuickActionsStyle::toolbar) {
        steps << "Your three most recent prompts appear as a toolbar" << "Pick one, or “…” for the full list";
    } else {
        steps << "A small dot appears at the end of the selection"
              << (quickActionsDotTrigger.get() == QuickActionsDotTrigger::hover
                      ? "Rest the cursor on it to unfold your prompts"
                      : "Click it to unfold your prompts");
    }
    steps << "The result pops up right there";
    return usesHotkey ? DemoScript::of(steps, hotkeyPhases, draw, style)
                      : DemoScript::of(steps, automaticPhases, draw, style);
}

} // namespace

DemoStage* quickActionsDemo() {
    auto* stage = new DemoStage;
    const auto replay = [stage](auto) { stage->play(currentScript()); };
    quickActionsTrigger.observe(stage, replay);
    quickActionsStyle.observe(stage, replay);
    quickActionsDotTrigger.observe(stage, replay);
    return stage;
}

} // namespace tolva
