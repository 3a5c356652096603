#include "screenshots/cards/AutoCloseTimer.h"

#include "screenshots/QuickAccessSettings.h"

namespace tolva {

AutoCloseTimer::AutoCloseTimer() {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.callOnTimeout(this, [this] {
        m_remaining.reset();
        emit expired();
    });
    quickAccessAutoCloseEnabled.observe(this, [this](bool) { restart(); });
    quickAccessAutoCloseInterval.observe(this, [this](QuickAccessAutoCloseInterval) { restart(); });
}

void AutoCloseTimer::setPaused(bool isPaused) {
    if (std::exchange(m_isPaused, isPaused) == isPaused)
        return;
    if (m_timer.isActive())
        m_remaining = m_timer.remainingTimeAsDuration();
    resume();
}

void AutoCloseTimer::restart() {
    m_remaining.reset();
    if (quickAccessAutoCloseEnabled.get())
        m_remaining = std::chrono::seconds{int(quickAccessAutoCloseInterval.get())};
    resume();
}

void AutoCloseTimer::resume() {
    if (m_remaining && !m_isPaused)
        m_timer.start(*m_remaining);
    else
        m_timer.stop();
}

} // namespace tolva
