#pragma once

#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace tolva {

/// Runs an action once its triggers have paused for `delay`, and with `maxWait` at least that often while they go on.
class Debounce {
public:
    Debounce(std::chrono::milliseconds delay, std::function<void()> action,
             std::optional<std::chrono::milliseconds> maxWait = {});

    void trigger();
    void cancel();
    bool isPending() const;

private:
    std::chrono::milliseconds m_delay;
    std::optional<std::chrono::milliseconds> m_maxWait;
    QDeadlineTimer m_latest;
    QTimer m_timer;
};

} // namespace tolva
