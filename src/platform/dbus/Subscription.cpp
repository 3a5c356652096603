#include "platform/dbus/Subscription.h"

namespace tolva::dbus {

Subscription::Subscription(Endpoint endpoint, const QString& signalName, Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)) {
    endpoint.bus.connect(endpoint.service, endpoint.path, endpoint.interface, signalName, this,
                         SLOT(deliver(QDBusMessage)));
}

} // namespace tolva::dbus
