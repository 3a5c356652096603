#pragma once

#include "core/Async.h"
#include "platform/AudioInputDevices.h"

#include <QObject>

class QMenu;

namespace tolva {

/// Fills the Microphone submenu that it is a child of, and stores the choice made there.
class MicrophoneMenuController : public QObject {
public:
    explicit MicrophoneMenuController(QMenu& menu);

private:
    Task<> refresh(std::stop_token stop);
    void rebuild();

    QMenu& m_menu;
    QList<AudioInputDevice> m_devices;
    TaskScope m_tasks;
};

} // namespace tolva
