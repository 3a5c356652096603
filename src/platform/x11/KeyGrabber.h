#pragma once

#include "platform/Shortcut.h"

#include <QObject>

#include <xcb/xcb.h>

#include <map>

namespace tolva::x11 {

class Connection;
class Keymap;

/// Takes key combinations away from whichever window has the focus, and reports each press once.
class KeyGrabber : public QObject {
    Q_OBJECT

public:
    KeyGrabber(Connection& connection, Keymap& keymap);
    ~KeyGrabber() override;

    /// Holds exactly these from now on. Those that cannot be had are logged.
    void setShortcuts(QList<Shortcut> shortcuts);
    bool isHeldElsewhere(const Shortcut& shortcut);

signals:
    void pressed(tolva::Shortcut shortcut);

private:
    struct Grab {
        xcb_keycode_t key;
        uint16_t modifiers;
        auto operator<=>(const Grab&) const = default;
    };

    QList<Grab> grabsFor(const Shortcut& shortcut) const;
    bool acquire(Grab grab);
    void release(Grab grab);
    void regrab();
    void handlePress(const xcb_key_press_event_t& event);

    Connection& m_connection;
    Keymap& m_keymap;
    QList<Shortcut> m_wanted;
    QList<Shortcut> m_unavailable;
    std::map<Grab, Shortcut> m_held;
    xcb_keycode_t m_keyDown = 0;
    xcb_timestamp_t m_lastPress = 0;
};

} // namespace tolva::x11
