#include "platform/dbus/AtSpiBus.h"

#include <QPointer>

namespace tolva::atspi {

Task<Bus*> Bus::shared(std::stop_token stop) {
    static QPointer<Bus> instance;
    const auto isUsable = [] { return instance && instance->m_connection.isConnected(); };
    if (!isUsable()) {
        const dbus::Endpoint launcher{QDBusConnection::sessionBus(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus"};
        const auto address = co_await dbus::call(launcher, "GetAddress", {}, stop);
        if (address && !isUsable())
            instance = new Bus(address->value(0).toString());
    }
    co_return isUsable() ? instance.data() : nullptr;
}

Bus::Bus(const QString& address)
    : QObject(QCoreApplication::instance()), m_connection(QDBusConnection::connectToBus(address, "tolva:" + address)) {}

Bus::~Bus() {
    QDBusConnection::disconnectFromBus(m_connection.name());
}

dbus::Endpoint Bus::endpoint(const Element& element, const QString& interface) const {
    return {m_connection, element.service, element.path, "org.a11y.atspi." + interface};
}

Task<qint64> Bus::processOf(QString service, std::stop_token stop) {
    if (!m_processes.contains(service)) {
        const dbus::Endpoint daemon{m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                    "org.freedesktop.DBus"};
        if (const auto process = co_await dbus::call(daemon, "GetConnectionUnixProcessID", {service}, stop))
            m_processes.insert(service, process->value(0).toLongLong());
    }
    co_return m_processes.value(service);
}

std::optional<Element> Bus::lastFocus(const QString& service) const {
    if (!m_focusedPaths.contains(service))
        return std::nullopt;
    return Element{service, m_focusedPaths.value(service)};
}

} // namespace tolva::atspi
