#pragma once

#include "core/Async.h"
#include "core/Result.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>

#include <chrono>
#include <stop_token>

namespace tolva::dbus {

inline constexpr std::chrono::milliseconds defaultTimeout = std::chrono::seconds{2};

/// One interface of one object on a bus. Unlike `QDBusInterface`, making one asks the peer nothing.
struct Endpoint {
    QDBusConnection bus;
    QString service;
    QString path;
    QString interface;
};

/// Calls a method and gives the values it returned. A peer that is missing, refuses or stays silent is a failure.
Task<Result<QVariantList>> call(Endpoint endpoint, QString method, QVariantList arguments,
                                std::chrono::milliseconds timeout, std::stop_token stop);
Task<Result<QVariantList>> call(Endpoint endpoint, QString method, QVariantList arguments, std::stop_token stop);

/// Calls a method whose outcome does not matter.
void send(const Endpoint& endpoint, const QString& method, const QVariantList& arguments = {});

Task<Result<QVariant>> property(Endpoint endpoint, QString name, std::chrono::milliseconds timeout,
                                std::stop_token stop);
Task<Result<QVariant>> property(Endpoint endpoint, QString name, std::stop_token stop);
Task<Result<QVariantList>> setProperty(Endpoint endpoint, QString name, QVariant value, std::stop_token stop);

/// Whether the service is running, or the bus can start it.
Task<bool> hasService(QDBusConnection bus, QString service, std::stop_token stop);

/// The value inside any number of D-Bus variants.
QVariant unwrapped(QVariant value);

} // namespace tolva::dbus
