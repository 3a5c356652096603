#include "onboarding/demos/Demos.h"

#include "onboarding/demos/DemoElements.h"
#include "toolbar/TolvaBarLayout.h"
#include "toolbar/TolvaBarPlacement.h"
#include "toolbar/TolvaBarStyle.h"

namespace tolva {
namespace {

using Actions = QList<TolvaBarAction>;

enum class Act { rest, point, open, click };

struct Phase : DemoPhase {
    Act act;

    bool isPointing() const { return act == Act::point; }
    bool isOpen() const { return act >= Act::open; }
    bool isClicking() const { return act == Act::click; }
};

constexpr Phase phases[] = {
    {{1100ms, 0}, Act::rest},
    {{1000ms, 1}, Act::point},
    {{1400ms, 2}, Act::open},
    {{1800ms, 3}, Act::click},
};

struct Place {
    QPointF handle;
    /// The middle of the bar's top edge.
    QPointF barTop;
    /// The point that the bar grows from, in fractions of its size.
    QPointF anchor;
    /// From the first cell.
    QPointF tooltipOffset;
};

/// In the order of `TolvaBarPosition`.
constexpr Place places[] = {
    {{150, 17}, {150, 14}, {0.5, 0}, {0, 25}},
    {{2.5, 44.68}, {13, 31.68}, {0, 0.5}, {51, 0}},
    {{297.5, 44.68}, {287, 31.68}, {1, 0.5}, {-51, 0}},
};

constexpr Curve highlighting = Curve::easeInOut(180ms);

void drawCapsule(DemoScene& scene, const QRectF& bounds) {
    scene.fillRounded(bounds, capsuleRadius, TolvaBarStyle::surface);
    scene.strokeBorder(bounds, capsuleRadius, Color::white.opacity(0.14), 0.75);
}

/// The open bar in miniature. `hoveringFirst` runs from 0 to 1.
struct MiniBar {
    static constexpr qreal cellSize = 16;
    static constexpr qreal cellSpacing = 2;
    static constexpr qreal inset = 3;
    static constexpr qreal glyphSize = 8.8;

    Actions actions;
    Qt::Orientation axis;
    qreal hoveringFirst;

    QRectF cell(qsizetype index) const {
        const QPointF corner{inset + qreal(index) * (cellSize + cellSpacing), inset};
        return {axis == Qt::Horizontal ? corner : corner.transposed(), QSizeF{cellSize, cellSize}};
    }

    QSizeF size() const {
        const QRectF last = cell(actions.size() - 1);
        return {last.right() + inset, last.bottom() + inset};
    }

    void paint(DemoScene& scene, const QRectF& bounds) const {
        drawCapsule(scene, bounds);
        scene.fillRounded(cell(0), 5, TolvaBarStyle::buttonHover.opacity(hoveringFirst));
        for (qsizetype index = 0; const TolvaBarAction action : actions)
            scene.drawIcon(cell(index++).center(), infoOf(action).glyph, glyphSize, TolvaBarStyle::foreground);
    }
};

/// The label of the button under the pointer.
struct Tooltip {
    static constexpr Font font = Font{8}.medium();

    QString text;

    QSizeF size() const { return paddedTextSize(text, font, 6, 3); }

    void paint(DemoScene& scene, const QRectF& bounds) const {
        drawCapsule(scene, bounds);
        scene.drawLabel(bounds, text, font, Color::white);
    }
};

/// `pointedAt` runs from 0 to 1.
struct HandleMock {
    Qt::Orientation axis;
    qreal pointedAt;

    QSizeF size() const {
        const QSizeF lying{26, std::lerp(3.5, 5, pointedAt)};
        return axis == Qt::Horizontal ? lying : lying.transposed();
    }

    void paint(DemoScene& scene, const QRectF& bounds) const {
        scene.fillRounded(bounds, capsuleRadius,
                          Color::mix(TolvaBarStyle::handleIdle, TolvaBarStyle::handleActive, pointedAt));
    }
};

void draw(DemoScene& scene, const DemoTrack<Phase>& at, TolvaBarPosition position, const Actions& actions) {
    const Place& place = places[int(position)];
    const MiniBar bar{actions, axisOf(position), at(&Phase::isClicking, highlighting)};
    const QRectF barFrame{place.barTop - QPointF{bar.size().width() / 2, 0}, bar.size()};
    const QPointF firstCell = barFrame.topLeft() + bar.cell(0).center();
    const auto cursor = [&](const Phase& phase) {
        if (phase.act == Act::rest)
            return QPointF{186, 123.2};
        return (phase.isClicking() ? firstCell : place.handle) + QPointF{3, 4};
    };
    const qreal open = at(&Phase::isOpen);
    const qreal clicking = at(&Phase::isClicking);
    constexpr QRectF desktopPanel{0, 0, DemoScene::screenSize.width(), 12};

    scene.draw(DemoWindow{170, 96, 5}, {{165, 109.12}, std::lerp(1, 0.6, open)});
    scene.fillRounded(desktopPanel, 0, Color::black.opacity(0.22));
    scene.draw(HandleMock{bar.axis, at(&Phase::isPointing)}, {place.handle, 1 - open});
    scene.draw(bar, {barFrame.center(), open, std::lerp(0.2, 1, open), place.anchor});
    scene.draw(Tooltip{infoOf(actions.first()).label},
               {firstCell + place.tooltipOffset, clicking, std::lerp(0.9, 1, clicking)});
    scene.draw(DemoCursor{}, {at(cursor), 1, std::lerp(1, 0.92, clicking)});
}

/// Never empty: with every action switched off, the default ones stand in.
Actions shownActions() {
    const Actions visible = TolvaBarLayout::stored().visibleActions();
    return visible.isEmpty() ? TolvaBarLayout::decode({}, {}).visibleActions() : visible;
}

} // namespace

DemoStage* tolvaBarDemo() {
    auto* stage = new DemoStage;
    const auto replay = [stage](const auto&) {
        const TolvaBarPosition position = tolvaBarPosition.get();
        const QStringList steps{
            QString{"A slim handle rests %1 on every display"}.arg(describePlace(position)),
            "Rest the pointer on it",
            "The bar opens with your actions in order",
            "Click one, or drag the bar to another spot",
        };
        stage->play(DemoScript::of(steps, phases, draw, position, shownActions()));
    };
    tolvaBarPosition.observe(stage, replay);
    TolvaBarLayout::observe(stage, replay);
    return stage;
}

} // namespace tolva
