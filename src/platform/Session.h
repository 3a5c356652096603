#pragma once

#include <QObject>

namespace tolva {

/// The desktop session that Tolva runs in, and the ways in which it tells Tolva to go. One exists at a time.
class Session : public QObject {
    Q_OBJECT

public:
    /// Whether an X server answers. Ask before making the application object, which aborts without one.
    static bool hasDisplay();
    /// Whether Tolva's own connection to the X server has broken. Then no event loop may run, as Qt would end the
    /// process at its first turn.
    static bool hasEnded();

    Session();
    ~Session() override;

signals:
    /// SIGTERM, SIGINT or SIGHUP arrived.
    void terminationRequested();

    /// The X server has gone, as at a logout without warning. The process exits as soon as the slots return.
    void ended();
};

} // namespace tolva
