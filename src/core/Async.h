#pragma once

// The one way to wait, to cancel and to outlive an owner.
//
// A coroutine takes its parameters by value and a `std::stop_token` last, and hands that token to everything it
// awaits. When the token is stopped, the wait throws `Cancelled` there and then, so the coroutine and those awaiting
// it unwind before `TaskScope::cancel()` returns. Code after a `co_await` therefore runs only while its owner lives
// and still wants it; clean-up belongs in destructors and `qScopeGuard`. Nobody catches `Cancelled`: a task that is
// dropped swallows it. Everything here belongs to the main thread.
//
// QCoro 0.8 moves out of whatever `co_return` names, members and references too: write `co_return T{m_value};`.

#include <QCoreApplication>
#include <QCoroTask>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <stop_token>
#include <variant>

namespace tolva {

using namespace std::chrono_literals;

template <class T = void>
using Task = QCoro::Task<T>;

/// Thrown out of a wait whose token was stopped.
struct Cancelled {};

inline void throwIfCancelled(const std::stop_token& stop) {
    if (stop.stop_requested())
        throw Cancelled{};
}

/// Hands out the tokens of an object's coroutines and stops them when it goes. Declare it as the last member.
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { std::stop_source{m_source}.request_stop(); }

    std::stop_token token() const { return m_source.get_token(); }

    /// Unwinds the coroutines started so far. Later tokens are fresh.
    void cancel() { std::exchange(m_source, {}).request_stop(); }

    /// The token for a run that replaces the earlier ones.
    std::stop_token restart() {
        cancel();
        return token();
    }

private:
    std::stop_source m_source;
};

/// A value that arrives once, for any number of waiters: the bridge from callbacks to coroutines. Copies share it.
template <class T = std::monostate>
class Completion {
    class Waiter;

    struct State {
        std::optional<T> value;
        std::list<Waiter*> waiters;
    };

    class Waiter {
    public:
        Waiter(std::shared_ptr<State> state, std::stop_token stop)
            : m_state(std::move(state)), m_stop(std::move(stop)) {}

        bool await_ready() const { return m_state->value || m_stop.stop_requested(); }

        void await_suspend(std::coroutine_handle<> coroutine) {
            m_coroutine = coroutine;
            m_state->waiters.push_back(this);
            m_onStop = std::make_unique<std::stop_callback<Resume>>(m_stop, Resume{this});
        }

        T await_resume() {
            m_onStop.reset();
            throwIfCancelled(m_stop);
            if constexpr (std::copyable<T>)
                return *m_state->value;
            else
                return std::move(*m_state->value);
        }

        void resume() {
            m_state->waiters.remove(this);
            m_coroutine.resume();
        }

    private:
        struct Resume {
            Waiter* waiter;
            void operator()() const { waiter->resume(); }
        };

        std::shared_ptr<State> m_state;
        std::stop_token m_stop;
        std::coroutine_handle<> m_coroutine;
        std::unique_ptr<std::stop_callback<Resume>> m_onStop;
    };

public:
    /// Resumes the waiters, in order, before it returns. Only the first call counts.
    void resolve(T value = {}) const {
        const auto state = m_state; // A waiter may destroy this handle.
        if (state->value)
            return;
        state->value.emplace(std::move(value));
        while (!state->waiters.empty())
            state->waiters.front()->resume();
    }

    bool isResolved() const { return m_state->value.has_value(); }

    /// `co_await completion.wait(stop)` gives the value. One that cannot be copied goes to the first waiter.
    [[nodiscard]] Waiter wait(std::stop_token stop) const { return {m_state, std::move(stop)}; }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

Task<> sleepFor(std::chrono::milliseconds duration, std::stop_token stop);

/// Waits for the sender's next emission of the signal. False when the time ran out or the sender went first.
template <class Sender, class Signal>
Task<bool> nextSignal(Sender* sender, Signal signal, std::optional<std::chrono::milliseconds> timeout,
                      std::stop_token stop) {
    const Completion<bool> emitted;
    QTimer timer;
    QObject::connect(sender, signal, &timer, [emitted] { emitted.resolve(true); });
    QObject::connect(sender, &QObject::destroyed, &timer, [emitted] { emitted.resolve(false); });
    QObject::connect(&timer, &QTimer::timeout, [emitted] { emitted.resolve(false); });
    if (timeout)
        timer.start(*timeout);
    co_return co_await emitted.wait(stop);
}

template <class Sender, class Signal>
Task<bool> nextSignal(Sender* sender, Signal signal, std::stop_token stop) {
    return nextSignal(sender, signal, std::nullopt, std::move(stop));
}

/// Calls the function on the main thread's next turn. May be called from any thread.
template <class Function>
void onMainThread(Function function) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(function), Qt::QueuedConnection);
}

/// Runs `work` on a worker thread and gives its result. Cancelling ends the wait, not the work, so `work` owns
/// everything it touches: no `this`, no references.
template <class Work, class T = std::invoke_result_t<Work>>
Task<T> inBackground(Work work, std::stop_token stop) {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    throwIfCancelled(stop);
    const Completion<std::shared_ptr<Value>> done;
    QThreadPool::globalInstance()->start([done, work = std::make_shared<Work>(std::move(work))] {
        std::shared_ptr<Value> value;
        if constexpr (std::is_void_v<T>)
            (*work)();
        else
            value = std::make_shared<Value>((*work)());
        onMainThread([done, value] { done.resolve(value); });
    });
    const auto value = co_await done.wait(stop);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*value);
}

} // namespace tolva
