#pragma once

#include "ui/Motion.h"

#include <QList>

#include <algorithm>
#include <span>

namespace tolva {

/// How everything in a scene moves from one phase to the next, unless it names another curve.
inline constexpr Curve demoSpring = Curve::spring(std::chrono::milliseconds{450}, 0.85);

/// What each row of a demonstration's table begins with.
struct DemoPhase {
    Curve::Duration duration;
    /// The step that is highlighted meanwhile, counted from 0.
    int step;
};

/// A point in time on an endless loop of phases.
class DemoMoment {
public:
    /// `phases` is never empty.
    DemoMoment(QList<DemoPhase> phases, Curve::Duration elapsed);

    qsizetype phase() const { return m_changeCount % m_phases.size(); }
    Curve::Duration elapsed() const { return m_elapsed; }
    Curve::Duration untilNextPhase() const { return m_phases[phase()].duration - m_sinceChange; }
    bool isInTransition() const { return m_changeCount > 0 && m_sinceChange < demoSpring.duration(); }

    /// The present value of something that is `valueIn(phase)` at rest. What is left of earlier changes is added up,
    /// so a phase that is shorter than the curve causes no jump.
    template <class ValueIn>
    auto blend(ValueIn valueIn, Curve curve) const {
        auto value = valueIn(phase());
        Curve::Duration since = m_sinceChange;
        for (qsizetype change = m_changeCount; change > 0 && since < curve.duration(); --change) {
            const qsizetype from = (change - 1) % m_phases.size();
            value += (valueIn(from) - valueIn(change % m_phases.size())) * (1 - curve.progress(since));
            since += m_phases[from].duration;
        }
        return value;
    }

private:
    QList<DemoPhase> m_phases;
    Curve::Duration m_elapsed;
    Curve::Duration m_sinceChange;
    qsizetype m_changeCount;
};

/// Reads the columns of a table of phases at one moment: `at(&Phase::cursor)`.
template <class Phase>
class DemoTrack {
public:
    DemoTrack(std::span<const Phase> table, const DemoMoment& moment) : m_table(table), m_moment(moment) {}

    const Phase& current() const { return m_table[m_moment.phase()]; }

    /// `column` is a member or a function of a row. One that says yes or no reads as a number from 0 to 1.
    template <class Column>
    auto operator()(Column column, Curve curve = demoSpring) const {
        const auto valueIn = [&](qsizetype phase) { return std::invoke(column, m_table[phase]); };
        if constexpr (std::is_same_v<decltype(valueIn(0)), bool>)
            return std::clamp(m_moment.blend([&](qsizetype phase) { return qreal(valueIn(phase)); }, curve), 0.0, 1.0);
        else
            return m_moment.blend(valueIn, curve);
    }

private:
    std::span<const Phase> m_table;
    const DemoMoment& m_moment;
};

} // namespace tolva
