#pragma once

#include <chrono>
#include <optional>

namespace tolva {

/// Counts the time during which a take records.
class TakeClock {
public:
    std::chrono::milliseconds elapsed() const {
        const Clock::duration running = m_runningSince ? Clock::now() - *m_runningSince : Clock::duration{};
        return std::chrono::floor<std::chrono::milliseconds>(m_before + running);
    }

    void setRunning(bool isRunning) {
        m_before = elapsed();
        m_runningSince = isRunning ? std::optional{Clock::now()} : std::nullopt;
    }

private:
    using Clock = std::chrono::steady_clock;

    std::chrono::milliseconds m_before{};
    std::optional<Clock::time_point> m_runningSince;
};

} // namespace tolva
