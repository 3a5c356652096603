#include "platform/Tray.h"

#include "core/Logger.h"
#include "platform/dbus/Call.h"
#include "platform/dbus/Subscription.h"
#include "platform/x11/Connection.h"

#include <QDBusServiceWatcher>

namespace tolva {
namespace {

const Logger logger{"Tray"};

constexpr char watcherName[] = "org.kde.StatusNotifierWatcher";

dbus::Endpoint watcher() {
    return {QDBusConnection::sessionBus(), watcherName, "/StatusNotifierWatcher", watcherName};
}

bool hasXEmbedTray(x11::Connection& x) {
    const auto selection = x.atom("_NET_SYSTEM_TRAY_S" + QByteArray::number(x.screenNumber()));
    const auto reply = x.reply(xcb_get_selection_owner, xcb_get_selection_owner_reply, selection);
    return reply && reply->owner != XCB_WINDOW_NONE;
}

Task<bool> hasStatusNotifierTray(std::stop_token stop) {
    const auto hasHost = co_await dbus::property(watcher(), "IsStatusNotifierHostRegistered", stop);
    co_return hasHost && hasHost->toBool();
}

} // namespace

Task<> waitForTray(std::stop_token stop) {
    x11::Connection* x = x11::Connection::shared();
    if (!x || hasXEmbedTray(*x))
        co_return;

    // Listening starts before looking, so that a tray that comes in between is not missed.
    Completion<> hint;
    const QObject context;
    const auto rootEvents = x->selectEvents(x->root(), XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    x->subscribe<xcb_client_message_event_t>(XCB_CLIENT_MESSAGE, &context, [&](const auto& event) {
        if (event.type == x->atom("MANAGER"))
            hint.resolve();
    });
    const dbus::Subscription hosts{watcher(), "StatusNotifierHostRegistered", [&](const auto&) { hint.resolve(); }};
    const QDBusServiceWatcher watchers{watcherName, QDBusConnection::sessionBus()};
    QObject::connect(&watchers, &QDBusServiceWatcher::serviceRegistered, [&] { hint.resolve(); });

    for (bool isFirstLook = true; !hasXEmbedTray(*x) && !co_await hasStatusNotifierTray(stop); isFirstLook = false) {
        if (isFirstLook)
            logger.error("The desktop has no tray. The icon will appear when one does.");
        co_await hint.wait(stop);
        hint = {};
        // Leave the callback that brought the hint before the subscriptions can be destroyed.
        co_await sleepFor(0ms, stop);
    }
}

} // namespace tolva
