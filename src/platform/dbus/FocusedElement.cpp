#include "platform/FocusedElement.h"

#include "platform/dbus/AtSpiQuery.h"
#include "platform/dbus/Subscription.h"

namespace tolva {
namespace {

using Kind = FocusedSelection::Kind;

constexpr const char* observedEvents[] = {"object:text-selection-changed", "object:state-changed:focused",
                                          "window:activate"};

constexpr int deepestNesting = 64;
/// Toolkits measure a range one character at a time, and stand still meanwhile.
constexpr int longestMeasuredRange = 2000;

Task<QString> textOf(atspi::Query* query, atspi::Element element, int start, int end) {
    co_return (co_await query->call(element, "Text", "GetText", {start, end})).value(0).toString();
}

/// Chromium's offsets of a selection fall short by one for each emoji before them.
Task<bool> areOffsetsWrong(atspi::Query* query, atspi::Element element, int end) {
    if (!co_await query->isChromium(element))
        co_return false;
    const QString leading = co_await textOf(query, element, 0, end + 1);
    co_return std::ranges::any_of(leading, [](QChar unit) { return unit.isSurrogate(); });
}

/// A web page's text has a placeholder for each element inside it, so a selection is followed down for as long as it
/// lies within a single one. That is also how a mere caret in there appears.
Task<FocusedSelection> selectionIn(atspi::Query* query, atspi::Element element) {
    for (int depth = 0; depth < deepestNesting; ++depth) {
        const QVariantList count = co_await query->call(element, "Text", "GetNSelections");
        if (count.isEmpty())
            co_return FocusedSelection{depth == 0 ? Kind::notText : Kind::nothing};
        if (count.first().toInt() < 1)
            break;
        const QVariantList range = co_await query->call(element, "Text", "GetSelection", {0});
        const auto [start, end] = std::minmax({range.value(0).toInt(), range.value(1).toInt()});
        if (start == end)
            break;
        if (co_await areOffsetsWrong(query, element, end))
            co_return FocusedSelection{Kind::illegible};

        const QString text = co_await textOf(query, element, start, end);
        if (text != QChar(QChar::ObjectReplacementCharacter)) {
            if (text.contains(QChar::ObjectReplacementCharacter))
                co_return FocusedSelection{Kind::illegible};
            const auto bounds = co_await query->bounds(element, start, std::min(end, start + longestMeasuredRange));
            co_return FocusedSelection{Kind::text, text, bounds};
        }
        const auto inner = co_await query->embeddedObject(element, start);
        if (!inner)
            break;
        element = *inner;
    }
    co_return FocusedSelection{Kind::nothing};
}

Task<> wakeWindows(qint64 processIdentifier, std::stop_token stop) {
    auto* bus = co_await atspi::Bus::shared(stop);
    if (!bus)
        co_return;
    atspi::Query query(*bus, dbus::defaultTimeout, stop);
    if (const auto root = co_await query.application(processIdentifier)) {
        for (const auto windows = co_await query.children(*root); const auto& window : windows)
            atspi::wake(*bus, window);
    }
}

} // namespace

Task<std::optional<FocusedElement>> focusedElement(qint64 processIdentifier, std::chrono::milliseconds timeout,
                                                   std::stop_token stop) {
    auto* bus = co_await atspi::Bus::shared(stop);
    if (!bus)
        co_return std::nullopt;
    atspi::Query query(*bus, timeout, stop);
    const auto application = co_await query.application(processIdentifier);
    const auto element = application ? co_await query.focusedElement(*application) : std::nullopt;
    if (!element)
        co_return std::nullopt;
    FocusedElement described;
    described.role = (co_await query.call(*element, "Accessible", "GetRoleName")).value(0).toString();
    described.isEditable = (co_await query.states(*element)).has(atspi::State::editable);
    const auto role = co_await query.role(*element);
    described.isTerminal = role == atspi::Role::terminal;
    described.isPassword = role == atspi::Role::passwordText;
    co_return query.isUnresponsive() ? std::nullopt : std::optional(described);
}

Task<FocusedSelection> focusedSelection(qint64 processIdentifier, std::chrono::milliseconds timeout,
                                        std::stop_token stop) {
    FocusedSelection selection;
    auto* bus = co_await atspi::Bus::shared(stop);
    if (!bus)
        co_return selection;
    atspi::Query query(*bus, timeout, stop);
    if (const auto application = co_await query.application(processIdentifier)) {
        const auto element = co_await query.focusedElement(*application);
        if (!element)
            selection.kind = Kind::unfocused;
        else if (co_await query.role(*element) == atspi::Role::passwordText)
            selection.kind = Kind::password;
        else
            selection = co_await selectionIn(&query, *element);
        if (element)
            selection.isOfLastFocus = !(co_await query.states(*element)).hasKeyboard();
    }
    if (query.isUnresponsive() && selection.text.isEmpty())
        selection.kind = Kind::unresponsive;
    co_return selection;
}

FocusedElementMonitor::FocusedElementMonitor(QObject* parent) : QObject(parent) {
    listen(m_tasks.token());
}

void FocusedElementMonitor::enableAccessibility(qint64 processIdentifier) {
    wakeWindows(processIdentifier, m_tasks.token());
}

Task<> FocusedElementMonitor::listen(std::stop_token stop) {
    auto* bus = co_await atspi::Bus::shared(stop);
    if (!bus)
        co_return;

    const dbus::Subscription selections(
        bus->endpoint({}, "Event.Object"), "TextSelectionChanged",
        [this](const QDBusMessage& event) { report(event.service(), m_tasks.token()); });
    const dbus::Subscription activations(
        bus->endpoint({}, "Event.Window"), "Activate",
        [bus](const QDBusMessage& event) { atspi::wake(*bus, {event.service(), event.path()}); });
    const dbus::Subscription focusChanges(bus->endpoint({}, "Event.Object"), "StateChanged", "focused",
                                          [this, bus](const QDBusMessage& event) {
                                              if (event.arguments().value(1).toInt() == 0)
                                                  return;
                                              const atspi::Element element{event.service(), event.path()};
                                              const auto previous = bus->lastFocus(element.service);
                                              bus->rememberFocus(element);
                                              // A window that merely gets the keyboard back announces its focused
                                              // control again.
                                              if (previous && previous != element)
                                                  report(element.service, m_tasks.token());
                                          });

    // Applications send only the events that somebody has registered for.
    const auto registry = bus->endpoint({atspi::registryService, "/org/a11y/atspi/registry"}, "Registry");
    for (const QString event : observedEvents)
        dbus::send(registry, "RegisterEvent", {event});
    const auto deregister = qScopeGuard([&registry] {
        for (const QString event : observedEvents)
            dbus::send(registry, "DeregisterEvent", {event});
    });

    const Completion never;
    co_await never.wait(stop);
}

Task<> FocusedElementMonitor::report(QString sender, std::stop_token stop) {
    if (auto* bus = co_await atspi::Bus::shared(stop))
        emit changed(co_await bus->processOf(sender, stop));
}

} // namespace tolva
