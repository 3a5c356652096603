#pragma once

#include "platform/SerialWorker.h"
#include "platform/pulse/Library.h"

#include <condition_variable>
#include <mutex>

namespace tolva::pulse {

/// The process's one connection to the sound server. It is made by the first job that needs it, and made again by the
/// first job after the server went away.
///
/// libpulse may be called in three places: in a job, in its own callbacks, which run on its own thread, and wherever a
/// `std::lock_guard` holds the context.
class Context {
public:
    static Context& shared();

    /// Runs `job(context)` off the main thread, connected and locked, after the jobs before it. Without a server, or
    /// without libpulse, the job is skipped.
    void post(std::function<void(Context&)> job);

    /// Like `post`, giving the job's result, or `T()` without a server.
    template <class Job, class T = std::invoke_result_t<Job, Context&>>
    Task<T> run(Job job, std::stop_token stop) {
        return m_worker.run([this, job] { return runConnected(job); }, std::move(stop));
    }

    pa_context* get() const { return m_context; }
    int lastError() const { return api().context_errno(m_context); }

    /// In a job: waits for an operation and lets go of it. False when it was not started, or the server went away or
    /// stayed silent; its callback is not called afterwards.
    bool complete(pa_operation* operation);

    /// In a job: waits until the condition holds, asking again after each `notify()`. False when the time ran out.
    bool waitUntil(const std::function<bool()>& condition);
    void notify() { m_progress.notify_all(); }

    void lock() { api().threaded_mainloop_lock(m_loop); }
    void unlock() { api().threaded_mainloop_unlock(m_loop); }

private:
    Context() = default;

    /// On the worker: `job(*this)`, connected and locked, or `T()` without a server or libpulse.
    template <class Job, class T = std::invoke_result_t<Job, Context&>>
    T runConnected(const Job& job) {
        if (!hasLoop())
            return T();
        const std::lock_guard locked(*this);
        return connect() ? job(*this) : T();
    }

    /// On the worker: opens libpulse and starts its loop, the first time.
    bool hasLoop();
    bool connect();
    void disconnect();

    SerialWorker& m_worker = SerialWorker::create();
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::condition_variable_any m_progress;
    bool m_hasLoggedFailure = false;
};

} // namespace tolva::pulse
