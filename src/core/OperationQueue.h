#pragma once

#include "core/Async.h"

namespace tolva {

/// Runs its owner's coroutines one after another. Each runs to its end whoever waits for it, unless the queue goes
/// first. Declare it after the members that they use, with the owner's `TaskScope`s.
class OperationQueue {
public:
    OperationQueue() { m_last.resolve(); }

    /// `operation` is called with the queue's token when its turn has come.
    template <class T = std::monostate, class Operation>
    Completion<T> add(Operation operation) {
        const Completion<T> result;
        run(std::move(operation), result, m_tasks.token());
        return result;
    }

private:
    template <class Operation, class T>
    Task<> run(Operation operation, Completion<T> result, std::stop_token stop) {
        const Completion<> finished;
        co_await std::exchange(m_last, finished).wait(stop);
        if constexpr (std::is_same_v<T, std::monostate>) {
            co_await operation(stop);
            result.resolve();
        } else {
            result.resolve(co_await operation(stop));
        }
        finished.resolve();
    }

    Completion<> m_last;
    TaskScope m_tasks;
};

} // namespace tolva
