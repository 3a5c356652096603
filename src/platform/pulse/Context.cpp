#include "platform/pulse/Context.h"

#include "core/Logger.h"

namespace tolva::pulse {
namespace {

const Logger logger{"Audio"};

constexpr auto serverTimeout = 5s;

template <class Subject>
void notifyContext(Subject*, void* context) {
    static_cast<Context*>(context)->notify();
}

} // namespace

Context& Context::shared() {
    // Never destroyed, like the worker whose jobs use it.
    static auto* instance = new Context;
    return *instance;
}

void Context::post(std::function<void(Context&)> job) {
    m_worker.post([this, job = std::move(job)] { runConnected(job); });
}

bool Context::complete(pa_operation* operation) {
    if (!operation)
        return false;
    api().operation_set_state_callback(operation, notifyContext, this);
    if (!waitUntil([&] { return api().operation_get_state(operation) != PA_OPERATION_RUNNING; }))
        api().operation_cancel(operation);
    const bool isDone = api().operation_get_state(operation) == PA_OPERATION_DONE;
    api().operation_unref(operation);
    return isDone;
}

bool Context::waitUntil(const std::function<bool()>& condition) {
    return m_progress.wait_for(*this, serverTimeout, condition);
}

bool Context::hasLoop() {
    if (!m_loop && Library::load()) {
        m_loop = api().threaded_mainloop_new();
        if (m_loop)
            api().threaded_mainloop_start(m_loop);
    }
    return m_loop != nullptr;
}

bool Context::connect() {
    const auto isReady = [this] { return api().context_get_state(m_context) == PA_CONTEXT_READY; };
    if (m_context && isReady())
        return true;

    disconnect();
    m_context = api().context_new(api().threaded_mainloop_get_api(m_loop), "Tolva");
    if (!m_context)
        return false;
    api().context_set_state_callback(m_context, notifyContext, this);
    if (api().context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0)
        waitUntil([&] { return isReady() || !PA_CONTEXT_IS_GOOD(api().context_get_state(m_context)); });

    if (!isReady() && !m_hasLoggedFailure)
        logger.error(QString("No sound server: %1").arg(api().strerror(lastError() ? lastError() : PA_ERR_TIMEOUT)));
    m_hasLoggedFailure = !isReady();
    return isReady();
}

void Context::disconnect() {
    if (!m_context)
        return;
    api().context_disconnect(m_context);
    api().context_unref(std::exchange(m_context, nullptr));
}

} // namespace tolva::pulse
