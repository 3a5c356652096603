#pragma once

#include "platform/InputMonitor.h"

#include <chrono>
#include <optional>

namespace tolva {

/// Shift with a navigation key, or Ctrl+A.
bool isSelectingKey(const GlobalKeyEvent& event);

/// Whether a key is likely to end or replace a selection, unlike a copy, a selecting key or a hotkey.
bool isDeselectingKey(const GlobalKeyEvent& event);

/// Recognises a drag or a repeated click from the presses and releases of the left button.
class MouseGesture {
public:
    using Clock = std::chrono::steady_clock;

    void press(QPoint position, Clock::time_point time = Clock::now());
    /// Whether this release ends a gesture that selects.
    bool release(QPoint position);

private:
    std::optional<QPoint> m_mouseDownLocation;
    QPoint m_lastPressLocation;
    std::optional<Clock::time_point> m_lastPressTime;
    bool m_isRepeatedClick = false;
};

} // namespace tolva
