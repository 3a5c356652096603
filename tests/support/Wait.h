#pragma once

#include "core/Async.h"

#include <chrono>
#include <functional>
#include <stdexcept>

namespace tolva::test {

/// Long enough for a loaded machine under the sanitizers. Only a failing test waits it out.
inline constexpr std::chrono::milliseconds patience = 30s;

/// Runs the event loop until the condition holds. False when it never did.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = patience);

/// While one lives, every wait gives up at once: what it waits for will not happen any more.
class HopelessWaits {
public:
    HopelessWaits();
    ~HopelessWaits();
    Q_DISABLE_COPY_MOVE(HopelessWaits)
};

/// Runs the event loop until the task is done and gives its value: `await(client.send(request, {}))`.
template <class T>
T await(Task<T> task) {
    if (!waitUntil([&] { return task.isReady(); }))
        throw std::runtime_error{"The awaited task never finished."};
    return task.operator co_await().await_resume();
}

/// Runs the event loop until the value has arrived.
template <class T>
T await(const Completion<T>& completion) {
    if (!waitUntil([&] { return completion.isResolved(); }))
        throw std::runtime_error{"The awaited value never arrived."};
    return completion.wait({}).await_resume();
}

} // namespace tolva::test
