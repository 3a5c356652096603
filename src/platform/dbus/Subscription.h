#pragma once

#include "platform/dbus/Call.h"

#include <QObject>

#include <functional>

namespace tolva::dbus {

/// Delivers one D-Bus signal to a function for as long as it lives. An empty service or path matches any.
class Subscription : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const QDBusMessage&)>;

    Subscription(Endpoint endpoint, const QString& signalName, Handler handler, QObject* parent = nullptr);
    /// Only the emissions whose first argument is this text; the bus keeps the others from waking the process.
    Subscription(Endpoint endpoint, const QString& signalName, const QString& firstArgument, Handler handler,
                 QObject* parent = nullptr);

private slots:
    void deliver(const QDBusMessage& message) { m_handler(message); }

private:
    Handler m_handler;
};

} // namespace tolva::dbus
