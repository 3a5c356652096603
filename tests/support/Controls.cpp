#include "support/Controls.h"

#include "support/Require.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>

namespace tolva::test {

namespace {

/// Longer than the gap between two frames of an animation.
constexpr auto restPeriod = 60ms;
constexpr int pixelsPerNotch = 60;
const QString menuItem = "menu item";

bool matches(const Control& control, const QString& name, const QString& role) {
    const bool named = name.endsWith('*') ? control.name.startsWith(name.chopped(1)) : control.name == name;
    return named && (role.isEmpty() || control.role == role);
}

/// Lower is more likely to be what a test means.
int rank(const Control& control) {
    static const QStringList passive{"label", "frame", "dialog", "filler", "panel", "popup menu", "tool tip"};
    return control.role == menuItem ? 0 : passive.contains(control.role) ? 2 : 1;
}

QString describe(const Control& control) {
    const QRect area = control.geometry;
    QString line = QString{"%1%2 \"%3\" "}.arg(QString(control.depth, ' '), control.role, control.name);
    line += QString{"%1x%2+%3+%4"}.arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y());
    if (!control.text.isEmpty() && control.text != control.name)
        line += " text=\"" + control.text.simplified().left(200) + "\"";
    const std::pair<bool, const char*> flags[] = {{!control.enabled, " disabled"},
                                                  {control.checked, " checked"},
                                                  {control.selected, " selected"},
                                                  {control.focused, " focused"}};
    for (const auto& [set, word] : flags)
        if (set)
            line += word;
    return line;
}

} // namespace

Controls::Controls(const TestDesktop& desktop, const QString& program) : m_desktop{desktop}, m_tree{desktop, program} {}

QList<Control> Controls::findAll(const QString& name, const QString& role) {
    QList<Control> found = all();
    found.removeIf([&](const Control& control) { return !matches(control, name, role); });
    return found;
}

std::optional<Control> Controls::find(const QString& name, const QString& role) {
    const QList<Control> found = findAll(name, role);
    return found.isEmpty() ? std::nullopt : std::optional{*std::ranges::min_element(found, {}, rank)};
}

bool Controls::shows(const QString& text) {
    return std::ranges::any_of(
        all(), [&](const Control& control) { return control.name.contains(text) || control.text.contains(text); });
}

QString Controls::outline() {
    QString lines;
    for (const Control& control : all())
        if (control.depth == 0 || control.role != "filler" || !control.name.isEmpty())
            lines += describe(control) + '\n';
    return lines;
}

Control Controls::waitFor(const QString& name, const QString& role) {
    return settled(name, role, false);
}

void Controls::waitForText(const QString& text) {
    if (!waitUntil([&] { return shows(text); }))
        giveUp("the text \"" + text + "\"");
}

void Controls::waitUntilGone(const QString& name, const QString& role) {
    if (!waitUntil([&] { return !find(name, role); }))
        giveUp("\"" + name + "\" to go away");
}

void Controls::click(const QString& name, const QString& role, Button button) {
    m_desktop.click(scrolledTo(name, role, true).center(), button);
}

void Controls::hover(const QString& name, const QString& role) {
    m_desktop.glidePointer(scrolledTo(name, role, false).center());
}

void Controls::fill(const QString& name, const QString& text) {
    click(name);
    if (!waitUntil([&] { return std::ranges::any_of(findAll(name), &Control::focused); }))
        giveUp("\"" + name + "\" to take the focus");
    m_desktop.press("ctrl+a BackSpace");
    m_desktop.type(text);
}

QList<Control> Controls::openTrayMenu() {
    QList<WindowInfo> icons;
    // An icon is laid out after it is embedded.
    requireThat("there is a tray icon", [&] {
        icons = m_desktop.screen().trayIcons();
        return !icons.isEmpty() && icons.last().geometry.width() > 1;
    });
    // Qt acts on a loss of the keyboard a tenth of a second late, and then closes any menu. Only a test is quick enough
    // to open one within that time of a panel closing; it then has to open it again.
    constexpr auto openingTime = 8s;
    constexpr auto lateDeactivation = 250ms;
    const auto isOpen = [this] { return find("*", menuItem).has_value(); };
    requireThat("the tray menu stays open", [&] {
        m_desktop.click(icons.last().geometry.center(), Button::right);
        return waitUntil(isOpen, openingTime) && !waitUntil(std::not_fn(isOpen), lateDeactivation);
    });
    waitFor("*", menuItem);
    return findAll("*", menuItem);
}

void Controls::chooseFromTray(const QStringList& titles) {
    openTrayMenu();
    for (const QString& title : titles) {
        // A menu ignores a click that the pointer has not travelled to.
        m_desktop.glidePointer(settled(title, menuItem, true).center());
        m_desktop.buttonDown();
        m_desktop.buttonUp();
    }
}

Control Controls::settled(const QString& name, const QString& role, bool mustBeEnabled) {
    std::optional<Control> last;
    QElapsedTimer atRest;
    const bool found = waitUntil([&] {
        std::optional<Control> now = find(name, role);
        if (now && mustBeEnabled && !now->enabled)
            now.reset();
        if (!now || !last || now->geometry != last->geometry)
            atRest.start();
        last = now;
        return now && atRest.elapsed() >= restPeriod.count();
    });
    if (!found)
        giveUp(QString{"%1\"%2\" %3"}.arg(mustBeEnabled ? "an enabled " : "", name, role).trimmed());
    return *last;
}

Control Controls::scrolledTo(const QString& name, const QString& role, bool mustBeEnabled) {
    Control control = settled(name, role, mustBeEnabled);
    const bool reached = waitUntil([&] {
        const QRect viewport = control.viewport;
        if (control.geometry.isEmpty() || viewport.contains(control.center()))
            return true;
        const int distance = control.center().y() - viewport.center().y();
        const int notches = std::max(1, int(std::abs(distance) / m_desktop.scale() / pixelsPerNotch));
        // At the edge, the wheel is least likely to turn a control instead.
        m_desktop.scroll({viewport.left() + 2, viewport.center().y()}, distance > 0 ? notches : -notches);
        control = settled(name, role, mustBeEnabled);
        return false;
    });
    if (!reached)
        giveUp("\"" + name + "\" to scroll into view");
    return control;
}

void Controls::giveUp(const QString& what) {
    throw StepFailed{"Gave up waiting for " + what + ". These controls are showing:\n" + outline()};
}

} // namespace tolva::test
