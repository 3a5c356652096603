#pragma once

#include "platform/dbus/AtSpiBus.h"

#include <QRect>

namespace tolva::atspi {

enum class Role : uint { passwordText = 40, terminal = 60 };

enum class State { active = 1, editable = 7, focusable = 11, focused = 12, showing = 25, managesDescendants = 31 };

struct States {
    quint32 bits = 0;

    bool has(State state) const { return bits & (1U << static_cast<int>(state)); }
    /// Qt also calls the current tab of every tab bar focused.
    bool hasKeyboard() const { return has(State::focused) && has(State::focusable); }
};

/// A series of questions to one application. Once one goes unanswered, the rest fail without waiting.
class Query {
public:
    Query(Bus& bus, std::chrono::milliseconds timeout, std::stop_token stop);

    bool isUnresponsive() const { return m_isUnresponsive; }

    /// The values returned; empty on failure.
    Task<QVariantList> call(Element element, QString interface, QString method, QVariantList arguments = {});

    /// The root object of a process.
    Task<std::optional<Element>> application(qint64 processIdentifier);
    Task<QList<Element>> children(Element element);
    Task<States> states(Element element);
    Task<Role> role(Element element);
    Task<bool> isChromium(Element element);

    /// The control with the keyboard; while none of the application's windows has it, the one that had it last.
    Task<std::optional<Element>> focusedElement(Element application);
    /// The object that the placeholder at `offset` of an element's text stands for.
    Task<std::optional<Element>> embeddedObject(Element element, int offset);
    /// The rectangle around a range of an element's text, in logical pixels.
    Task<std::optional<QRect>> bounds(Element element, int start, int end);

private:
    Task<QString> toolkit(Element element);
    Task<std::optional<Element>> findFocus(QList<Element> windows);
    Task<std::optional<Element>> searchForFocus(Element window);
    Task<std::optional<Element>> walkToFocus(Element window);

    Bus& m_bus;
    std::chrono::milliseconds m_timeout;
    std::stop_token m_stop;
    bool m_isUnresponsive = false;
};

/// Chromium describes a window's contents only after these two questions, which it takes as the sign of a reader.
void wake(const Bus& bus, const Element& window);

} // namespace tolva::atspi
