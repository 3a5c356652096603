#include "platform/dbus/Subscription.h"

namespace tolva::dbus {

Subscription::Subscription(Endpoint endpoint, const QString& signalName, Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)) {
    endpoint.bus.connect(endpoint.service, endpoint.path, endpoint.interface, signalName, this,
                         SLOT(deliver(QDBusMessage)));
}

Subscription::Subscription(Endpoint endpoint, const QString& signalName, const QString& firstArgument, Handler handler,
                           QObject* parent)
    : QObject(parent), m_handler(std::move(handler)) {
    // A null signature matches any; an empty one would match none.
    endpoint.bus.connect(endpoint.service, endpoint.path, endpoint.interface, signalName, {firstArgument}, QString(),
                         this, SLOT(deliver(QDBusMessage)));
}

} // namespace tolva::dbus
