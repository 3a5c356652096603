#pragma once

#include "support/AccessibilityTree.h"
#include "support/TestDesktop.h"

#include <optional>

namespace tolva::test {

/// Uses a program's controls as a person would: finds them by accessible name, and clicks them with the pointer.
/// A name matches whole; one that ends in "*" matches as a prefix. An empty role matches every role.
class Controls {
public:
    Controls(const TestDesktop& desktop, const QString& program);

    QList<Control> all() { return m_tree.read(); }
    /// The controls with that name now, in reading order.
    QList<Control> findAll(const QString& name, const QString& role = {});
    /// The control with that name now. Of several, an item of an open menu goes first and a mere label last.
    std::optional<Control> find(const QString& name, const QString& role = {});
    /// Whether `text` is now part of some control's name or content.
    bool shows(const QString& text);
    /// One line for each control, for people to read.
    QString outline();

    // These wait, and fail the test if they wait in vain.

    /// The control, once it has stopped moving.
    Control waitFor(const QString& name, const QString& role = {});
    void waitForText(const QString& text);
    void waitUntilGone(const QString& name, const QString& role = {});
    /// Clicks a control once it is enabled and at rest, after scrolling to it if need be.
    void click(const QString& name, const QString& role = {}, Button button = Button::left);
    void hover(const QString& name, const QString& role = {});
    /// Replaces the content of a text field by typing.
    void fill(const QString& name, const QString& text);

    /// Opens the menu of the tray icon and returns its items, without the separators.
    QList<Control> openTrayMenu();
    /// Chooses an item of the tray menu, or with several titles an item of a submenu.
    void chooseFromTray(const QStringList& titles);
    void chooseFromTray(const QString& title) { chooseFromTray(QStringList{title}); }

private:
    Control settled(const QString& name, const QString& role, bool mustBeEnabled);
    Control scrolledTo(const QString& name, const QString& role, bool mustBeEnabled);
    [[noreturn]] void giveUp(const QString& what);

    const TestDesktop& m_desktop;
    AccessibilityTree m_tree;
};

} // namespace tolva::test
