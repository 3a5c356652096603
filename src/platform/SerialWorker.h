#pragma once

#include "core/Async.h"

#include <QThreadPool>

namespace tolva {

/// One thread that makes a library's blocking calls, in the order they were posted.
class SerialWorker {
public:
    /// A worker is never destroyed: quitting gives its remaining work a moment, but must not hang on a frozen service.
    static SerialWorker& create();

    void post(std::function<void()> work) { m_pool.start(std::move(work)); }

    /// Like `inBackground`: cancelling ends the wait, not the work.
    template <class Work, class T = std::invoke_result_t<Work>>
    Task<T> run(Work work, std::stop_token stop) {
        throwIfCancelled(stop);
        const Completion<T> done;
        post([done, work] { onMainThread([done, value = work()] { done.resolve(value); }); });
        co_return co_await done.wait(stop);
    }

private:
    SerialWorker();

    QThreadPool m_pool;
};

} // namespace tolva
