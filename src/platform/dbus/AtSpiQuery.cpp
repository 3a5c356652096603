#include "platform/dbus/AtSpiQuery.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDeadlineTimer>
#include <QGuiApplication>

namespace tolva::atspi {
namespace {

constexpr int mostElementsWalked = 2000;
constexpr auto wakingTime = 400ms;
constexpr auto wakingPollInterval = 25ms;

std::optional<Element> readElement(const QDBusArgument& argument) {
    if (argument.currentSignature() != "(so)")
        return std::nullopt;
    QString service;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    return Element{service, path.path()};
}

std::optional<Element> elementIn(const QVariantList& reply) {
    return reply.isEmpty() ? std::nullopt : readElement(reply.first().value<QDBusArgument>());
}

QList<Element> elementsIn(const QVariantList& reply) {
    const auto array = reply.value(0).value<QDBusArgument>();
    if (reply.isEmpty() || array.currentSignature() != "a(so)")
        return {};
    QList<Element> elements;
    array.beginArray();
    while (!array.atEnd())
        elements.append(*readElement(array));
    array.endArray();
    return elements;
}

/// The rule "has the focus, whatever its attributes, role and interfaces" for `Collection.GetMatches`.
QVariant focusedRule() {
    constexpr int matchAll = 1;
    using Attributes = QMap<QString, QString>;
    qDBusRegisterMetaType<Attributes>();
    QDBusArgument rule;
    rule.beginStructure();
    rule << QList<int>{1 << static_cast<int>(State::focused), 0} << matchAll << Attributes() << matchAll << QList<int>()
         << matchAll << QStringList() << matchAll << false;
    rule.endStructure();
    return QVariant::fromValue(rule);
}

} // namespace

Query::Query(Bus& bus, std::chrono::milliseconds timeout, std::stop_token stop)
    : m_bus(bus), m_timeout(timeout), m_stop(std::move(stop)) {}

Task<QVariantList> Query::call(Element element, QString interface, QString method, QVariantList arguments) {
    if (m_isUnresponsive)
        co_return QVariantList();
    // A refusal comes at once; the bus's own timer may fire a little early.
    const QDeadlineTimer nearlyTimedOut(m_timeout * 9 / 10);
    const auto reply = co_await dbus::call(m_bus.endpoint(element, interface), method, arguments, m_timeout, m_stop);
    m_isUnresponsive = !reply && nearlyTimedOut.hasExpired();
    co_return reply ? *reply : QVariantList();
}

Task<std::optional<Element>> Query::application(qint64 processIdentifier) {
    if (processIdentifier < 1)
        co_return std::nullopt;
    for (const auto roots = co_await children({registryService, rootPath}); const Element& root : roots) {
        if (co_await m_bus.processOf(root.service, m_stop) == processIdentifier)
            co_return Element{root};
    }
    co_return std::nullopt;
}

Task<QList<Element>> Query::children(Element element) {
    co_return elementsIn(co_await call(element, "Accessible", "GetChildren"));
}

Task<States> Query::states(Element element) {
    const QVariantList reply = co_await call(element, "Accessible", "GetState");
    co_return States{qdbus_cast<QList<uint>>(reply.value(0)).value(0)};
}

Task<Role> Query::role(Element element) {
    co_return static_cast<Role>((co_await call(element, "Accessible", "GetRole")).value(0).toUInt());
}

Task<QString> Query::toolkit(Element element) {
    if (m_isUnresponsive)
        co_return QString();
    const auto name = co_await dbus::property(m_bus.endpoint({element.service, rootPath}, "Application"), "ToolkitName",
                                              m_timeout, m_stop);
    co_return name ? name->toString().toLower() : QString();
}

Task<bool> Query::isChromium(Element element) {
    co_return co_await toolkit(element) == "chromium";
}

Task<std::optional<Element>> Query::focusedElement(Element application) {
    auto last = m_bus.lastFocus(application.service);
    const States lastStates = last ? co_await states(*last) : States{};
    if (lastStates.hasKeyboard())
        co_return last;
    if (!lastStates.has(State::showing))
        last.reset();

    const QList<Element> windows = co_await children(application);
    auto focus = co_await findFocus(windows);
    if (!focus && !last && co_await isChromium(application)) {
        for (const Element& window : windows)
            wake(m_bus, window);
        for (const QDeadlineTimer deadline(wakingTime); !focus && !deadline.hasExpired();) {
            co_await sleepFor(wakingPollInterval, m_stop);
            focus = co_await findFocus(windows);
        }
    }
    if (!focus)
        co_return last;
    m_bus.rememberFocus(*focus);
    co_return focus;
}

Task<std::optional<Element>> Query::findFocus(QList<Element> windows) {
    for (const Element& window : windows) {
        // Chromium does not call a window active that already was so when it was woken.
        if (!(co_await states(window)).has(State::active) && !co_await isChromium(window))
            continue;
        if (auto focus = co_await searchForFocus(window))
            co_return focus;
    }
    co_return std::nullopt;
}

Task<std::optional<Element>> Query::searchForFocus(Element window) {
    constexpr uint canonicalOrder = 1;
    constexpr int count = 1;
    constexpr bool traverse = true;
    const QVariantList reply =
        co_await call(window, "Collection", "GetMatches", {focusedRule(), canonicalOrder, count, traverse});
    if (reply.isEmpty())
        co_return co_await walkToFocus(window);
    const QList<Element> matches = elementsIn(reply);
    co_return matches.isEmpty() ? std::nullopt : std::optional(matches.first());
}

/// For toolkits that cannot search, such as Qt.
Task<std::optional<Element>> Query::walkToFocus(Element window) {
    QList<Element> pending = co_await children(window);
    for (int walked = 0; !pending.isEmpty() && walked < mostElementsWalked; ++walked) {
        Element element = pending.takeFirst();
        const States state = co_await states(element);
        if (state.hasKeyboard())
            co_return element;
        if (state.has(State::showing) && !state.has(State::managesDescendants))
            pending += co_await children(element);
    }
    co_return std::nullopt;
}

Task<std::optional<Element>> Query::embeddedObject(Element element, int offset) {
    const QVariantList index = co_await call(element, "Hypertext", "GetLinkIndex", {offset});
    if (index.isEmpty() || index.first().toInt() < 0)
        co_return std::nullopt;
    const auto link = elementIn(co_await call(element, "Hypertext", "GetLink", index));
    if (!link)
        co_return std::nullopt;
    co_return elementIn(co_await call(*link, "Hyperlink", "GetObject", {0}));
}

Task<std::optional<QRect>> Query::bounds(Element element, int start, int end) {
    constexpr uint onScreen = 0;
    const QVariantList extents = co_await call(element, "Text", "GetRangeExtents", {start, end, onScreen});
    const QRect rect(extents.value(0).toInt(), extents.value(1).toInt(), extents.value(2).toInt(),
                     extents.value(3).toInt());
    if (rect.isEmpty())
        co_return std::nullopt;
    // The toolkits answer in logical pixels, browsers in the screen's own.
    const QString name = co_await toolkit(element);
    const qreal scale = name == "gtk" || name == "qt" ? 1 : qGuiApp->devicePixelRatio();
    co_return QRect(rect.topLeft() / scale, rect.size() / scale);
}

void wake(const Bus& bus, const Element& window) {
    dbus::send(bus.endpoint(window, "Accessible"), "GetAttributes");
    dbus::send(bus.endpoint(window, "Accessible"), "GetRelationSet");
}

} // namespace tolva::atspi
