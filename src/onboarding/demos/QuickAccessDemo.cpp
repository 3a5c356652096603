#include "onboarding/demos/Demos.h"

#include "onboarding/demos/DemoElements.h"
#include "screenshots/QuickAccessSettings.h"

namespace tolva {
namespace {

using namespace DemoPalette;

enum class Capture { selecting, flashing, done };
enum class Card { away, arrived, pointedAt, copied, draggedAway };

struct Phase : DemoPhase {
    Capture capture;
    Card card;

    bool isSelecting() const { return capture == Capture::selecting; }
    bool isFlashing() const { return capture == Capture::flashing; }
    bool isCardOnScreen() const { return card != Card::away && card != Card::draggedAway; }
    bool isPointerOnCard() const { return card >= Card::pointedAt; }
    bool isCopied() const { return card == Card::copied; }
};

constexpr Phase phases[] = {
    {{900ms, 0}, Capture::selecting, Card::away}, {{180ms, 0}, Capture::flashing, Card::away},
    {{1400ms, 1}, Capture::done, Card::arrived},  {{1300ms, 2}, Capture::done, Card::pointedAt},
    {{1000ms, 2}, Capture::done, Card::copied},   {{900ms, 3}, Capture::done, Card::draggedAway},
};

constexpr Curve controlsSpring = Curve::spring(300ms, 0.8);

/// A round button on a corner of the card.
struct CardControlMock {
    const char* symbol;

    QSizeF size() const { return {13, 13}; }

    void paint(DemoScene& scene, const QRectF& bounds) const {
        scene.drawSurface(bounds, {capsuleRadius, {0.25, 2, 1}, Color::white, Color::clear});
        scene.drawIcon(bounds.center(), symbol, 7, Color::black);
    }
};

/// The preview of a screenshot, with its actions. Both fields run from 0 to 1.
struct CaptureCardMock {
    qreal showsControls;
    qreal copied;

    QSizeF size() const { return {92, 74}; }

    void paint(DemoScene& scene, const QRectF& bounds) const {
        scene.drawSurface(bounds, {9, {0.28, 8, 4}, Color::black.opacity(0.94), Color::clear});
        scene.fillRounded({4, 4, 84, 46}, 6, windowFill);
        scene.drawTextLines({14, 17.5}, {48, 62, 36}, 3, 8, windowDetail);

        constexpr Font font = Font{7}.semibold();
        constexpr QRectF copy{4, 53, 39.5, 14};
        constexpr QRectF save = copy.translated(copy.width() + 5, 0);
        scene.fillRounded(copy, capsuleRadius, Color::mix(Color::white, successGreen, copied));
        scene.drawLabel(copy, "Copy", font, Color::black.opacity(1 - copied));
        scene.drawLabel(copy, "Copied", font, Color::white.opacity(copied));
        scene.fillRounded(save, capsuleRadius, Color::white);
        scene.drawLabel(save, "Save", font, Color::black);

        const qreal scale = std::lerp(0.6, 1, showsControls);
        scene.draw(CardControlMock{"xmark"}, {{bounds.center().x() - 40, 0.5}, showsControls, scale});
        scene.draw(CardControlMock{"pin.fill"}, {{bounds.center().x() + 40, 0.5}, showsControls, scale});
    }
};

void draw(DemoScene& scene, const DemoTrack<Phase>& at, QuickAccessPosition side) {
    const auto cardX = [side](const Phase& phase) -> qreal {
        if (side == QuickAccessPosition::left)
            return phase.isCardOnScreen() ? 58 : -70;
        return phase.isCardOnScreen() ? 242 : 370;
    };
    const auto cursor = [&](const Phase& phase) {
        return phase.isPointerOnCard() ? QPointF{cardX(phase) - 14, 150} : QPointF{214, 130};
    };

    scene.draw(DemoWindow{200, 118, 5}, {{150, 90}});
    scene.draw(DemoRegion{{120, 70}, DesignTokens::accent, true}, {{140, 86}, at(&Phase::isSelecting)});
    scene.fillRounded({{}, DemoScene::screenSize}, 0, Color::white.opacity(0.7 * at(&Phase::isFlashing)));
    scene.draw(CaptureCardMock{at(&Phase::isPointerOnCard, controlsSpring), at(&Phase::isCopied)}, {{at(cardX), 132}});
    scene.draw(DemoCursor{}, {at(cursor)});
}

} // namespace

DemoStage* quickAccessDemo() {
    auto* stage = new DemoStage;
    quickAccessPosition.observe(stage, [stage](QuickAccessPosition side) {
        const QStringList steps{
            "Take a screenshot",
            QString{"The card slides in at the %1 edge"}.arg(side == QuickAccessPosition::left ? "left" : "right"),
            "Copy, save, pin, annotate or upload it from there",
            "Drag it into any app, or let it close on its own",
        };
        stage->play(DemoScript::of(steps, phases, draw, side));
    });
    return stage;
}

} // namespace tolva
