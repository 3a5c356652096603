#include "platform/dbus/Call.h"

#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace tolva::dbus {
namespace {

QDBusMessage methodCall(const Endpoint& endpoint, const QString& method, const QVariantList& arguments) {
    auto message = QDBusMessage::createMethodCall(endpoint.service, endpoint.path, endpoint.interface, method);
    message.setArguments(arguments);
    return message;
}

Endpoint propertiesOf(Endpoint endpoint) {
    endpoint.interface = "org.freedesktop.DBus.Properties";
    return endpoint;
}

} // namespace

Task<Result<QVariantList>> call(Endpoint endpoint, QString method, QVariantList arguments,
                                std::chrono::milliseconds timeout, std::stop_token stop) {
    throwIfCancelled(stop);
    QDBusPendingCallWatcher pending(
        endpoint.bus.asyncCall(methodCall(endpoint, method, arguments), static_cast<int>(timeout.count())));
    // A call on a bus that is not connected is finished from the start, and never says so.
    if (endpoint.bus.isConnected() || !pending.isFinished())
        co_await nextSignal(&pending, &QDBusPendingCallWatcher::finished, timeout, stop);
    if (!pending.isFinished())
        co_return Error{endpoint.service + " did not answer."};
    if (pending.isError())
        co_return Error{pending.error().message()};
    co_return pending.reply().arguments();
}

Task<Result<QVariantList>> call(Endpoint endpoint, QString method, QVariantList arguments, std::stop_token stop) {
    return call(std::move(endpoint), std::move(method), std::move(arguments), defaultTimeout, std::move(stop));
}

void send(const Endpoint& endpoint, const QString& method, const QVariantList& arguments) {
    endpoint.bus.send(methodCall(endpoint, method, arguments));
}

Task<Result<QVariant>> property(Endpoint endpoint, QString name, std::chrono::milliseconds timeout,
                                std::stop_token stop) {
    const auto reply = co_await call(propertiesOf(endpoint), "Get", {endpoint.interface, name}, timeout, stop);
    if (!reply)
        co_return Error{reply.error()};
    co_return unwrapped(reply->value(0));
}

Task<Result<QVariant>> property(Endpoint endpoint, QString name, std::stop_token stop) {
    return property(std::move(endpoint), std::move(name), defaultTimeout, std::move(stop));
}

Task<Result<QVariantList>> setProperty(Endpoint endpoint, QString name, QVariant value, std::stop_token stop) {
    return call(propertiesOf(endpoint), "Set", {endpoint.interface, name, QVariant::fromValue(QDBusVariant(value))},
                std::move(stop));
}

Task<bool> hasService(QDBusConnection bus, QString service, std::stop_token stop) {
    // The bus itself is only ever slow on a machine under load, which must not pass for a missing service.
    constexpr auto patience = 20s;
    const Endpoint daemon{bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus"};
    const auto running = co_await call(daemon, "NameHasOwner", {service}, patience, stop);
    if (running && running->value(0).toBool())
        co_return true;
    const auto startable = co_await call(daemon, "ListActivatableNames", {}, patience, stop);
    co_return startable && startable->value(0).toStringList().contains(service);
}

QVariant unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace tolva::dbus
