#pragma once

#include "core/Async.h"
#include "onboarding/demos/DemoScene.h"
#include "ui/Surface.h"

#include <QElapsedTimer>
#include <QTimer>

namespace tolva {

/// All there is to a demonstration: its steps in words, its phases, and how a moment of it is drawn.
struct DemoScript {
    /// From a constant table whose rows derive from `DemoPhase`, and a `draw(scene, track, choices...)` that reads it.
    template <class Phase, size_t count, class Draw, class... Choices>
    static DemoScript of(const QStringList& steps, const Phase (&table)[count], Draw draw, Choices... choices) {
        const auto drawMoment = [&table, draw, choices...](DemoScene& scene) {
            draw(scene, DemoTrack<Phase>{table, scene.moment()}, choices...);
        };
        return {steps, QList<DemoPhase>(table, table + count), drawMoment};
    }

    QStringList steps;
    QList<DemoPhase> phases;
    std::function<void(DemoScene&)> draw;
};

/// Plays a script in a loop: the miniature screen, beside the numbered steps. Nothing runs while it is not shown.
class DemoStage : public Surface {
    Q_OBJECT

public:
    /// It needs a script before it is shown.
    DemoStage();

    /// Starts at the first phase.
    DemoStage* play(DemoScript script);

    int activeStep() const { return m_activeStep; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class StepRow;

    DemoMoment moment() const;
    Task<> runDemoTimeline(std::stop_token stop);
    void paintScreen(Painter& painter, const QRectF& bounds);

    DemoScript m_script;
    QWidget* m_screen = nullptr;
    Surface* m_stepColumn = nullptr;
    QList<StepRow*> m_stepRows;
    int m_activeStep = 0;
    QElapsedTimer m_clock;
    QTimer m_redrawTimer;
    TaskScope m_tasks;
};

} // namespace tolva
