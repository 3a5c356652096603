#pragma once

#include <QTimer>

namespace tolva {

/// Counts down the time that the settings give a card that is left alone. Does nothing while Auto Close is off.
class AutoCloseTimer : public QObject {
    Q_OBJECT

public:
    /// Starts at once, and over again when the settings change.
    AutoCloseTimer();

    /// The countdown goes on from where it was.
    void setPaused(bool isPaused);

signals:
    void expired();

private:
    void restart();
    void resume();

    QTimer m_timer;
    /// None when there is no countdown, or it is over.
    std::optional<std::chrono::milliseconds> m_remaining;
    bool m_isPaused = false;
};

} // namespace tolva
