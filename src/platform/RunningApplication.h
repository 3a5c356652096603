#pragma once

#include "core/Async.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tolva {

namespace x11 {
class EventSelection;
}

/// An application as seen through one of its top-level windows.
struct RunningApplication {
    quint32 window = 0;
    /// 0 when it cannot be told, as for a client on another machine.
    qint64 processIdentifier = 0;
    /// The class of `WM_CLASS`, such as "Mousepad"; empty when the window has none.
    QString bundleIdentifier;

    bool isThisProcess() const;
    /// The bundle identifier or "unknown", for the log.
    QString name() const;

    bool operator==(const RunningApplication&) const = default;
};

/// The application of the active window. Tolva's floating panels do not count, even while they have the keyboard.
std::optional<RunningApplication> frontmostApplication();

/// Whether the application's window still exists.
bool isRunning(const RunningApplication& application);

/// Whether a key pressed now would reach the application's window.
bool hasInputFocus(const RunningApplication& application);

/// Whether `window`, which may be a hidden helper window, was made by the application's process.
bool ownsWindow(const RunningApplication& application, quint32 window);

/// Brings the window to the front and waits until it has the input focus; false when it is gone or never gets it.
Task<bool> activate(RunningApplication application, std::stop_token stop);

/// Moves one of Tolva's own windows to the current workspace, and makes it the active one.
void summonWindow(quint32 window);

/// Makes one of Tolva's own windows, before it is shown, a dialog by its window type alone. Tiling window managers
/// float it at its own size, as they do preference windows, while it stays a window of its own, which taskbars and
/// window switchers list. Dialogs that Qt makes are transient for the application instead, which they may leave out.
void floatAsDialog(quint32 window);

/// Tells, for as long as it lives, when another window becomes the active one.
class FrontmostApplicationMonitor : public QObject {
    Q_OBJECT

public:
    explicit FrontmostApplicationMonitor(QObject* parent = nullptr);
    ~FrontmostApplicationMonitor() override;

signals:
    void activated(const tolva::RunningApplication& application);

private:
    std::unique_ptr<x11::EventSelection> m_rootEvents;
};

} // namespace tolva
