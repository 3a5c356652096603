#include "core/Debounce.h"

namespace tolva {

Debounce::Debounce(std::chrono::milliseconds delay, std::function<void()> action,
                   std::optional<std::chrono::milliseconds> maxWait)
    : m_delay(delay), m_maxWait(maxWait) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, std::move(action));
}

void Debounce::trigger() {
    if (!m_maxWait) {
        m_timer.start(m_delay);
        return;
    }
    if (!isPending())
        m_latest.setRemainingTime(*m_maxWait);
    m_timer.start(std::min(m_delay, std::chrono::milliseconds{m_latest.remainingTime()}));
}

void Debounce::cancel() {
    m_timer.stop();
}

bool Debounce::isPending() const {
    return m_timer.isActive();
}

} // namespace tolva
