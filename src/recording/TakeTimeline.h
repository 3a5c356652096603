#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

namespace tolva {

/// Maps the times at which things were captured to their places in a recording that closes up over its pauses.
class TakeTimeline {
public:
    using Moment = std::chrono::steady_clock::time_point;

    explicit TakeTimeline(Moment firstFrame) : m_origin(firstFrame), m_runningSince(firstFrame) {}

    void setPaused(bool isPaused, Moment now) {
        if (isPaused && !m_pausedSince) {
            m_pausedSince = std::max(now, m_runningSince);
        } else if (!isPaused && m_pausedSince) {
            m_origin += now - *m_pausedSince;
            m_runningSince = now;
            m_pausedSince.reset();
        }
    }

    /// Whether the moment lies in the latest stretch that was recorded.
    bool contains(Moment moment) const { return moment >= m_runningSince && moment < end(); }

    /// For a moment outside that stretch, the place of its nearer end.
    std::chrono::microseconds placeOf(Moment moment) const {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::clamp(moment, m_runningSince, end()) -
                                                                     m_origin);
    }

private:
    Moment end() const { return m_pausedSince.value_or(Moment::max()); }

    Moment m_origin; ///< The first frame, moved on by the pauses so far.
    Moment m_runningSince;
    std::optional<Moment> m_pausedSince;
};

} // namespace tolva
