#include "support/AccessibilityTree.h"

#include "support/TestDesktop.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

namespace tolva::test {

namespace {

const QString registry = "org.a11y.atspi.Registry";
const QString accessible = "org.a11y.atspi.Accessible";
const QString properties = "org.freedesktop.DBus.Properties";

/// Bits of AT-SPI's state set.
enum State { checked = 4, enabled = 8, focused = 12, selected = 23, showing = 25 };

/// The children of these lie in windows of their own.
const QStringList rolesWithPopups{"combo box", "menu item", "menu", "push button", "button menu"};

/// Empty when the call failed. Events are processed meanwhile, as the answer may come from this very process.
QVariant answer(const QDBusPendingCall& call) {
    if (!call.isFinished()) {
        QEventLoop loop;
        QDBusPendingCallWatcher watcher{call};
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QVariant value = call.isError() ? QVariant{} : call.reply().arguments().value(0);
    return value.metaType() == QMetaType::fromType<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
}

/// The connection by that name, opened on first use and kept open for the rest of the process, as trees come and go
/// with every test. It is never closed from this thread: closing it deletes objects of Qt's D-Bus thread while that
/// thread may still be delivering events to them, which crashes now and then.
QDBusConnection open(const QString& address, const QString& name, bool& opened) {
    opened = false;
    if (QDBusConnection{name}.isConnected())
        return QDBusConnection{name};
    // One left by a bus that has since gone away.
    QDBusConnection::disconnectFromBus(name);
    opened = true;
    return QDBusConnection::connectToBus(address, name);
}

/// The connection to a desktop's accessibility bus, which hears of the events that trees listen to. Disconnected when
/// the desktop has none.
QDBusConnection connectToBus(const TestDesktop& desktop) {
    const QString sessionAddress = desktop.environment().value("DBUS_SESSION_BUS_ADDRESS");
    bool opened = false;
    const auto session = open(sessionAddress, "session " + sessionAddress, opened);
    const auto request = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    const QString address = answer(session.asyncCall(request)).toString();
    if (address.isEmpty())
        return QDBusConnection{QString{}};
    const auto bus = open(address, "accessibility " + address, opened);
    if (opened) {
        auto registration =
            QDBusMessage::createMethodCall(registry, "/org/a11y/atspi/registry", registry, "RegisterEvent");
        registration.setArguments({"object:state-changed:showing"});
        answer(bus.asyncCall(registration));
    }
    return bus;
}

} // namespace

AccessibilityTree::AccessibilityTree(const TestDesktop& desktop, const QString& program)
    : m_program{program}, m_scale{desktop.scale()}, m_screen{desktop.screen().geometry()},
      m_bus{connectToBus(desktop)} {
    if (!m_bus.isConnected())
        return;
    m_bus.connect({}, {}, "org.a11y.atspi.Event.Object", "StateChanged", {"showing"}, QString{}, this,
                  SLOT(stateChanged(QDBusMessage)));
}

AccessibilityTree::~AccessibilityTree() {
    m_bus.disconnect({}, {}, "org.a11y.atspi.Event.Object", "StateChanged", {"showing"}, QString{}, this,
                     SLOT(stateChanged(QDBusMessage)));
}

QList<Control> AccessibilityTree::read() {
    Walk walk;
    if (!m_bus.isConnected())
        return {};
    for (const Node& application : childrenOf({registry, "/org/a11y/atspi/accessible/root"}))
        if (isProgram(application.service))
            for (const Node& window : childrenOf(application))
                visit(window, m_screen, 0, walk);

    // A window is announced after its content, so going backwards meets it first.
    const QList<Node> announced = m_announced;
    for (auto node = announced.rbegin(); node != announced.rend(); ++node)
        if (!walk.visited.contains(*node) && isProgram(node->service))
            visit(*node, m_screen, 0, walk);
    return walk.controls;
}

void AccessibilityTree::stateChanged(const QDBusMessage& event) {
    const Node node{event.service(), event.path()};
    m_announced.removeAll(node);
    if (event.arguments().value(1).toBool())
        m_announced.append(node);
}

QDBusPendingCall AccessibilityTree::ask(const Node& node, const QString& interface, const QString& method,
                                        const QVariantList& arguments) const {
    auto message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    message.setArguments(arguments);
    return m_bus.asyncCall(message);
}

bool AccessibilityTree::isProgram(const QString& service) const {
    const uint pid = m_bus.interface()->servicePid(service);
    return QFileInfo{QFile::symLinkTarget(QString{"/proc/%1/exe"}.arg(pid))}.fileName() == m_program;
}

QList<AccessibilityTree::Node> AccessibilityTree::childrenOf(const Node& node) const {
    const QVariant reply = answer(ask(node, accessible, "GetChildren"));
    if (!reply.isValid())
        return {};
    QList<Node> children;
    for (const auto& [service, path] : qdbus_cast<QList<std::pair<QString, QDBusObjectPath>>>(reply))
        children.append({service, path.path()});
    return children;
}

void AccessibilityTree::visit(const Node& node, QRect viewport, int depth, Walk& walk) const {
    if (walk.visited.contains(node))
        return;
    walk.visited.append(node);
    const quint32 states = qdbus_cast<QList<quint32>>(answer(ask(node, accessible, "GetState"))).value(0);
    const auto is = [states](State state) { return (states >> state & 1) != 0; };
    if (!is(showing))
        return;

    const auto name = ask(node, properties, "Get", {accessible, "Name"});
    const auto description = ask(node, properties, "Get", {accessible, "Description"});
    const auto role = ask(node, accessible, "GetRoleName");
    const auto text = ask(node, "org.a11y.atspi.Text", "GetText", {0, -1});
    const auto extents = qdbus_cast<QRect>(answer(ask(node, "org.a11y.atspi.Component", "GetExtents", {0U})));
    const Control control{
        .name = answer(name).toString(),
        .role = answer(role).toString(),
        .text = answer(text).toString(),
        .description = answer(description).toString(),
        .geometry = {extents.topLeft() * m_scale, extents.size() * m_scale},
        .viewport = viewport,
        .enabled = is(enabled),
        .checked = is(checked),
        .selected = is(selected),
        .focused = is(focused),
        .depth = depth,
    };
    walk.controls.append(control);

    if (rolesWithPopups.contains(control.role))
        viewport = m_screen;
    else if (control.geometry.intersects(viewport))
        viewport &= control.geometry;
    for (const Node& child : childrenOf(node))
        visit(child, viewport, depth + 1, walk);
}

ScreenReader::ScreenReader(const TestDesktop& desktop, qint64 pid) : m_pid{pid}, m_bus{connectToBus(desktop)} {
    m_thread = std::jthread{[this](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const QVariant applications = call(registry, "/org/a11y/atspi/accessible/root", accessible, "GetChildren");
            for (const auto& [service, path] : qdbus_cast<QList<std::pair<QString, QDBusObjectPath>>>(applications))
                if (call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "GetConnectionUnixProcessID", {service})
                        .toLongLong() == m_pid)
                    walk(service, path.path(), stop);
            ++m_walks;
        }
    }};
}

ScreenReader::~ScreenReader() {
    m_thread.request_stop();
    m_thread.join();
}

QVariant ScreenReader::call(const QString& service, const QString& path, const QString& interface,
                            const QString& method, const QVariantList& arguments) const {
    auto message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    const QVariant value = m_bus.call(message).arguments().value(0);
    return value.metaType() == QMetaType::fromType<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
}

void ScreenReader::walk(const QString& service, const QString& path, const std::stop_token& stop) {
    const auto ask = [&](const QString& interface, const QString& method, const QVariantList& arguments = {}) {
        return call(service, path, interface, method, arguments);
    };
    const quint32 states = qdbus_cast<QList<quint32>>(ask(accessible, "GetState")).value(0);
    if ((states >> showing & 1) == 0)
        return;
    ask(accessible, "GetRoleName");
    ask(properties, "Get", {accessible, "Name"});
    // Like a reader that caches the tree, it asks for as many children as it found last time, and then remembers
    // how many there are now.
    const int count = ask(properties, "Get", {accessible, "ChildCount"}).toInt();
    const int remembered = m_childCounts.value(path, count);
    m_childCounts[path] = count;
    for (int index = 0; index < remembered && !stop.stop_requested(); ++index) {
        const auto [childService, childPath] =
            qdbus_cast<std::pair<QString, QDBusObjectPath>>(ask(accessible, "GetChildAtIndex", {index}));
        if (!childPath.path().isEmpty() && childPath.path() != "/org/a11y/atspi/null")
            walk(childService, childPath.path(), stop);
    }
}

} // namespace tolva::test
