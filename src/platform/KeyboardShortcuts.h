#pragma once

#include "platform/Shortcut.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

namespace tolva {

namespace x11 {
class KeyGrabber;
}

/// Something that a global shortcut can be recorded for. Names are equal when their raw values are.
struct ShortcutName {
    QString rawValue;
    /// The stored form of the shortcut that applies until the user records or clears one; empty for none.
    QString defaultShortcut = {};

    /// Where the user defaults hold its combination.
    QString defaultsKey() const;

    bool operator==(const ShortcutName& other) const { return rawValue == other.rawValue; }
};

/// The global shortcuts: which combination each name has, and who is told when it is pressed.
class KeyboardShortcuts : public QObject {
    Q_OBJECT

public:
    static KeyboardShortcuts& shared();
    ~KeyboardShortcuts() override;

    std::optional<Shortcut> shortcut(const ShortcutName& name) const;
    /// Of several names with one combination, only the one recorded last fires.
    void setShortcut(const ShortcutName& name, const std::optional<Shortcut>& shortcut);
    /// Forgets what was recorded, so that the default applies again.
    void reset(const ShortcutName& name);

    /// Calls `handler` once per press for as long as `context` lives. Only names with a handler are grabbed.
    void onKeyDown(const ShortcutName& name, QObject* context, std::function<void()> handler);
    void removeHandlers(const ShortcutName& name);

    /// A disabled name keeps its shortcut and its handlers, but its keys reach the focused window.
    void disable(const ShortcutName& name);
    void enable(const ShortcutName& name);

    /// Lets every combination through to the focused window until the returned object is destroyed.
    [[nodiscard]] std::unique_ptr<QObject> suspend();

    /// Whether the window manager or another program has taken the combination; none until that is learnt, which
    /// `desktopGrabsChanged` tells. Asking is cheap: each combination is learnt once, off the main thread, until it is
    /// learnt again.
    std::optional<bool> isHeldByDesktop(const Shortcut& shortcut);
    /// Learns again, off the main thread, what the desktop holds, which the user may have changed in its settings
    /// since. The earlier answers stand until then; a combination that the desktop let go is grabbed here.
    void learnDesktopGrabsAgain();

signals:
    /// The name's combination changed, here or in the defaults.
    void shortcutChanged(const QString& rawValue);
    /// `isHeldByDesktop` may answer differently now.
    void desktopGrabsChanged();

private:
    struct Handler {
        ShortcutName name;
        QPointer<QObject> context;
        std::function<void()> call;
    };

    explicit KeyboardShortcuts(QObject* parent);
    x11::KeyGrabber* grabber();
    bool isListening(const Handler& handler) const;
    void scheduleGrabs();
    void updateGrabs();
    void deliver(const Shortcut& pressed);

    std::vector<Handler> m_handlers;
    QSet<QString> m_disabled;
    int m_suspensions = 0;
    bool m_grabsAreScheduled = false;
    QPointer<x11::KeyGrabber> m_grabber;
};

} // namespace tolva
