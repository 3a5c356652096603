#include "platform/RunningApplication.h"

#include "platform/WindowInput.h"
#include "platform/x11/Connection.h"
#include "platform/x11/ManagedWindows.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <xcb/res.h>

namespace tolva {
namespace {

constexpr auto activationTimeout = 1500ms;
constexpr auto windowManagerGrace = 50ms;
constexpr auto focusPollInterval = 5ms;

/// The server's word for it: `_NET_WM_PID` is missing on helper windows and wrong inside a sandbox.
qint64 processOf(x11::Connection& connection, xcb_window_t window) {
    if (connection.extension(xcb_res_id)) {
        const xcb_res_client_id_spec_t client{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        if (const auto ids = connection.reply(xcb_res_query_client_ids, xcb_res_query_client_ids_reply, 1U, &client)) {
            const auto found = xcb_res_query_client_ids_ids_iterator(ids.get());
            if (found.rem > 0 && xcb_res_client_id_value_value_length(found.data) > 0)
                return *xcb_res_client_id_value_value(found.data);
        }
    }
    return connection.propertyValues(window, "_NET_WM_PID").value(0);
}

QString classOf(const x11::Connection& connection, xcb_window_t window) {
    const auto instanceAndClass = connection.property(window, XCB_ATOM_WM_CLASS);
    return instanceAndClass ? QString::fromUtf8(instanceAndClass->data.split('\0').value(1)) : QString();
}

xcb_window_t activeWindow(x11::Connection& connection) {
    return connection.propertyValues(connection.root(), "_NET_ACTIVE_WINDOW").value(0);
}

void requestActivation(x11::Connection& connection, xcb_window_t window) {
    constexpr uint32_t onBehalfOfTheUser = 2;
    connection.sendToWindowManager(window, "_NET_ACTIVE_WINDOW", {onBehalfOfTheUser});
}

} // namespace

bool RunningApplication::isThisProcess() const {
    return processIdentifier == QCoreApplication::applicationPid();
}

QString RunningApplication::name() const {
    return bundleIdentifier.isEmpty() ? "unknown" : bundleIdentifier;
}

std::optional<RunningApplication> frontmostApplication() {
    auto* connection = x11::Connection::shared();
    const xcb_window_t window = connection ? activeWindow(*connection) : xcb_window_t{XCB_WINDOW_NONE};
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    return RunningApplication{window, processOf(*connection, window), classOf(*connection, window)};
}

bool isRunning(const RunningApplication& application) {
    auto* connection = x11::Connection::shared();
    // The server hands a closed application's window numbers to the next one that connects.
    return connection &&
           connection->reply(xcb_get_window_attributes, xcb_get_window_attributes_reply, application.window) &&
           processOf(*connection, application.window) == application.processIdentifier;
}

bool hasInputFocus(const RunningApplication& application) {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return false;
    const auto focus = connection->reply(xcb_get_input_focus, xcb_get_input_focus_reply);
    // Some toolkits put the focus on a child of their window.
    for (xcb_window_t window = focus ? focus->focus : 0; window != XCB_WINDOW_NONE;) {
        if (window == application.window)
            return true;
        const auto tree = connection->reply(xcb_query_tree, xcb_query_tree_reply, window);
        window = tree ? tree->parent : 0;
    }
    return false;
}

bool ownsWindow(const RunningApplication& application, quint32 window) {
    auto* connection = x11::Connection::shared();
    if (!connection || window == XCB_WINDOW_NONE)
        return false;
    const uint32_t clientBits = ~xcb_get_setup(connection->xcb())->resource_id_mask;
    return (window & clientBits) == (application.window & clientBits) ||
           (application.processIdentifier > 0 && processOf(*connection, window) == application.processIdentifier);
}

Task<bool> activate(RunningApplication application, std::stop_token stop) {
    if (!isRunning(application))
        co_return false;
    auto& connection = *x11::Connection::shared();
    if (!hasInputFocus(application))
        requestActivation(connection, application.window);

    const QDeadlineTimer deadline(activationTimeout);
    const QDeadlineTimer grace(windowManagerGrace);
    while (!hasInputFocus(application)) {
        if (deadline.hasExpired() || !isRunning(application))
            co_return false;
        // While a panel has the keyboard, window managers name either the same window as before or none at all, and
        // see no reason to hand the keyboard back.
        if (grace.hasExpired()) {
            const xcb_window_t active = activeWindow(connection);
            if (active == application.window || active == XCB_WINDOW_NONE)
                WindowInput::giveKeyboardTo(application.window);
        }
        co_await sleepFor(focusPollInterval, stop);
    }
    co_return true;
}

void summonWindow(quint32 window) {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return;
    const uint32_t workspace = connection->propertyValues(connection->root(), "_NET_CURRENT_DESKTOP").value(0);
    connection->sendToWindowManager(window, "_NET_WM_DESKTOP", {workspace});
    requestActivation(*connection, window);
}

void floatAsDialog(quint32 window) {
    if (auto* connection = x11::Connection::shared())
        x11::setOwnWindowTypes(*connection, window, {"DIALOG", "NORMAL"});
}

FrontmostApplicationMonitor::FrontmostApplicationMonitor(QObject* parent) : QObject(parent) {
    auto* connection = x11::Connection::shared();
    if (!connection)
        return;
    m_rootEvents = connection->selectEvents(connection->root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    const xcb_atom_t property = connection->atom("_NET_ACTIVE_WINDOW");
    connection->subscribe<xcb_property_notify_event_t>(XCB_PROPERTY_NOTIFY, this, [this, property](const auto& event) {
        if (event.atom != property)
            return;
        if (const auto application = frontmostApplication())
            emit activated(*application);
    });
}

FrontmostApplicationMonitor::~FrontmostApplicationMonitor() = default;

} // namespace tolva
