#pragma once

#include "core/Async.h"
#include "platform/Shortcut.h"

#include <QObject>

#include <xcb/xcb.h>

#include <map>
#include <optional>
#include <set>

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

    /// Whether another program holds the combination; none until that is learnt, which `heldElsewhereChanged` tells.
    /// It is learnt once for each key and modifiers, on a connection and a thread of its own, and again after the
    /// keymap or a grab here changes, or on `learnAgain`. What this grabber holds is never another program's.
    std::optional<bool> isHeldElsewhere(const Shortcut& shortcut);

    /// Whether a grabber of this process takes the key with exactly these modifiers away from the focused window.
    static bool isTakenHere(xcb_keycode_t key, Qt::KeyboardModifiers modifiers);

    /// Learns again all that was learnt, as another program may have let go or taken a combination since; the
    /// earlier answers stand until then. A combination wanted here that has been let go is taken.
    void learnAgain();

signals:
    void pressed(tolva::Shortcut shortcut);
    /// `isHeldElsewhere` may answer differently now.
    void heldElsewhereChanged();

public:
    /// One key with exactly these modifiers, on the root window.
    struct Grab {
        xcb_keycode_t key;
        uint16_t modifiers;
        auto operator<=>(const Grab&) const = default;
    };

private:
    QList<Grab> grabsFor(const Shortcut& shortcut) const;
    bool acquire(Grab grab);
    void release(Grab grab);
    void regrab();
    void forgetKeymap();
    /// Drops what is being learnt, which may take a grab made here since for another program's.
    void abandonLearning();
    Task<> learn(QList<Grab> grabs, std::stop_token stop);
    void handlePress(const xcb_key_press_event_t& event);

    Connection& m_connection;
    Keymap& m_keymap;
    QList<Shortcut> m_wanted;
    QList<Shortcut> m_unavailable;
    std::map<Grab, Shortcut> m_held;
    /// Whether another program holds each grab that is known.
    std::map<Grab, bool> m_heldElsewhere;
    std::set<Grab> m_learning;
    /// Of those, the ones that no probe has been sent for yet.
    QList<Grab> m_toLearn;
    bool m_learnIsScheduled = false;
    xcb_keycode_t m_keyDown = 0;
    xcb_timestamp_t m_lastPress = 0;
    TaskScope m_learnings;
};

} // namespace tolva::x11
