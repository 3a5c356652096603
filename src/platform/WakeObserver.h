#pragma once

#include <QObject>

namespace tolva {

/// Tells when the computer has woken from sleep. It connects to the system bus, so make one only when it is needed.
class WakeObserver : public QObject {
    Q_OBJECT

public:
    explicit WakeObserver(QObject* parent = nullptr);

signals:
    void didWake();
};

} // namespace tolva
