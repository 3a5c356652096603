#include "onboarding/demos/DemoStage.h"

#include "ui/Label.h"
#include "ui/Layout.h"

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr qreal screenRadius = 10;
constexpr Font stepFont{12};
constexpr Curve stepAnimation = Curve::easeInOut(200ms);

} // namespace

/// A step's number on a disc, and its text.
class DemoStage::StepRow : public Surface {
public:
    StepRow(qsizetype number, const QString& text)
        : Surface(Axis::horizontal, 8), m_text(label(text, stepFont, textTertiary)->wraps()->minHeight(discSize)) {
        const auto drawDisc = [this, number](Painter& painter, const QRectF& bounds) {
            painter.fillRounded(bounds, capsuleRadius, Color::mix(selectionFill, accent, m_emphasis.value()));
            painter.drawLabel(bounds, QString::number(number), Font{10}.semibold().rounded(),
                              Color::mix(textTertiary, Color::white, m_emphasis.value()));
        };
        setViews({canvas(drawDisc)->frame(discSize, discSize), m_text})->alignment(Qt::AlignTop);
    }

    void setActive(bool isActive) {
        if (m_emphasis.target() == qreal(isActive))
            return;
        m_text->textFont(isActive ? stepFont.medium() : stepFont);
        m_emphasis.animateTo(isActive, stepAnimation);
    }

private:
    static constexpr int discSize = 16;

    Label* m_text;
    AnimatedValue m_emphasis{0, [this](qreal emphasis) {
                                 m_text->color(Color::mix(textTertiary, textPrimary, emphasis));
                                 update();
                             }};
};

DemoStage::DemoStage() : Surface(Axis::horizontal, 24) {
    const auto draw = [this](Painter& painter, const QRectF& bounds) { paintScreen(painter, bounds); };
    setViews({
        canvas(draw)->frame(DemoScene::screenSize.width(), DemoScene::screenSize.height())->assign(m_screen),
        vstack(8)->padding({0, 4, 0, 0})->fillWidth()->assign(m_stepColumn),
    });
    alignment(Qt::AlignTop);

    m_redrawTimer.setSingleShot(true);
    connect(&m_redrawTimer, &QTimer::timeout, m_screen, qOverload<>(&QWidget::update));
    m_clock.start();
}

DemoStage* DemoStage::play(DemoScript script) {
    m_script = std::move(script);
    m_stepRows.clear();
    for (const QString& step : std::as_const(m_script.steps))
        m_stepRows.append(new StepRow{m_stepRows.size() + 1, step});
    m_stepColumn->setViews({m_stepRows.begin(), m_stepRows.end()});
    if (isVisible())
        runDemoTimeline(m_tasks.restart());
    return this;
}

void DemoStage::showEvent(QShowEvent*) {
    runDemoTimeline(m_tasks.restart());
}

void DemoStage::hideEvent(QHideEvent*) {
    m_tasks.cancel();
    m_redrawTimer.stop();
}

DemoMoment DemoStage::moment() const {
    return {m_script.phases, Curve::Duration{m_clock.elapsed()}};
}

Task<> DemoStage::runDemoTimeline(std::stop_token stop) {
    m_clock.start();
    while (true) {
        const DemoMoment now = moment();
        m_activeStep = m_script.phases.at(now.phase()).step;
        for (int step = 0; StepRow * row : std::as_const(m_stepRows))
            row->setActive(step++ == m_activeStep);
        m_screen->update();
        co_await sleepFor(now.untilNextPhase(), stop);
    }
}

// Each frame asks for the next, so a screen that is scrolled out of sight draws none.
void DemoStage::paintScreen(Painter& painter, const QRectF& bounds) {
    painter.fillRounded(bounds, 0, DemoPalette::stageGradient);
    DemoScene scene{painter, m_screen, moment()};
    m_script.draw(scene);
    if (const auto delay = scene.redrawDelay())
        m_redrawTimer.start(*delay);

    // A clip would leave the corners jagged, so they are covered with the ground of the card around the stage.
    QPainterPath corners = roundedRect(bounds, screenRadius);
    corners.addRect(bounds);
    painter.fillShape(corners, cardBackground);
    painter.strokeBorder(bounds, screenRadius, DesignTokens::border);
}

} // namespace tolva
