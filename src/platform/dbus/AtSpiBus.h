#pragma once

#include "platform/dbus/Call.h"

#include <QHash>

namespace tolva::atspi {

/// One accessible object of some application.
struct Element {
    QString service;
    QString path;

    bool operator==(const Element&) const = default;
};

inline constexpr char rootPath[] = "/org/a11y/atspi/accessible/root";
inline constexpr char registryService[] = "org.a11y.atspi.Registry";

/// The connection to the accessibility bus, and what has been learnt about the applications on it.
class Bus : public QObject {
public:
    /// Connects on first use. Null when the desktop has no such bus.
    static Task<Bus*> shared(std::stop_token stop);
    ~Bus() override;

    /// `interface` is the part after "org.a11y.atspi.".
    dbus::Endpoint endpoint(const Element& element, const QString& interface) const;

    /// The process behind a name on the bus, or 0.
    Task<qint64> processOf(QString service, std::stop_token stop);

    /// The control that last had the focus in an application, which spares searching for it.
    std::optional<Element> lastFocus(const QString& service) const;
    void rememberFocus(const Element& element) { m_focusedPaths.insert(element.service, element.path); }

private:
    explicit Bus(const QString& address);

    QDBusConnection m_connection;
    QHash<QString, qint64> m_processes;
    QHash<QString, QString> m_focusedPaths;
};

} // namespace tolva::atspi
