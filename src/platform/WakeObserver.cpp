#include "platform/WakeObserver.h"

#include "platform/dbus/Subscription.h"

namespace tolva {

WakeObserver::WakeObserver(QObject* parent) : QObject(parent) {
    const dbus::Endpoint logind{QDBusConnection::systemBus(), "org.freedesktop.login1", "/org/freedesktop/login1",
                                "org.freedesktop.login1.Manager"};
    const auto handler = [this](const QDBusMessage& message) {
        const bool isFallingAsleep = message.arguments().value(0).toBool();
        if (!isFallingAsleep)
            emit didWake();
    };
    new dbus::Subscription(logind, "PrepareForSleep", handler, this);
}

} // namespace tolva
