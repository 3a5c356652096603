#pragma once

#include "platform/InputMonitor.h"

#include <QObject>

namespace tolva {

/// Tells of each press of Escape for as long as it lives. Other applications still get the key; Tolva's own windows
/// do not.
class EscapeMonitor : public QObject {
    Q_OBJECT

public:
    EscapeMonitor();

signals:
    void pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputMonitor m_input;
};

} // namespace tolva
