#include "onboarding/demos/DemoTimeline.h"

namespace tolva {

DemoMoment::DemoMoment(QList<DemoPhase> phases, Curve::Duration elapsed)
    : m_phases(std::move(phases)), m_elapsed(elapsed) {
    Curve::Duration loop{};
    for (const DemoPhase& each : std::as_const(m_phases))
        loop += each.duration;

    m_changeCount = elapsed / loop * m_phases.size();
    m_sinceChange = elapsed % loop;
    while (m_sinceChange >= m_phases.at(phase()).duration) {
        m_sinceChange -= m_phases.at(phase()).duration;
        ++m_changeCount;
    }
}

} // namespace tolva
