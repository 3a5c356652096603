#pragma once

#include "bench/support/Measure.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct xcb_connection_t;

namespace tolva::bench {

/// Tells when windows came onto the screen, from the X server's news of each one mapped since this was made. A walk of
/// the window tree, as `Screen::windows` takes, costs round trips for every window on the desktop, 7 to 12 ms on a
/// loaded machine, and finds a new window that much later again.
class WindowMaps {
public:
    explicit WindowMaps(const QString& display);
    ~WindowMaps();
    Q_DISABLE_COPY_MOVE(WindowMaps)

    /// When the first window of the process `pid` that has come since then was mapped, as seen by now. To be asked
    /// often, as `timeUntil` does: the moment is that at which the news is read.
    std::optional<Clock::time_point> firstMappedBy(qint64 pid);

private:
    bool belongsTo(quint32 window, qint64 pid) const;

    xcb_connection_t* m_connection;
    quint32 m_root = 0;
    quint32 m_pidAtom = 0;
    /// The windows mapped straight onto the desktop, which are frames or windows that bypass the window manager.
    QList<std::pair<quint32, Clock::time_point>> m_mapped;
};

} // namespace tolva::bench
