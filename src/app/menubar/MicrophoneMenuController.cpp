#include "app/menubar/MicrophoneMenuController.h"

#include "app/menubar/MenuItems.h"
#include "core/PreferencesManager.h"

namespace tolva {

MicrophoneMenuController::MicrophoneMenuController(QMenu& menu) : QObject(&menu), m_menu(menu) {
    PreferencesManager::selectedInputDeviceID.observe(this, [this](const auto&) { rebuild(); });
    // The sound server answers asynchronously, so it is asked ahead, and again in case that has become stale.
    refresh(m_tasks.token());
    connect(&menu, &QMenu::aboutToShow, this, [this] { refresh(m_tasks.restart()); });
}

Task<> MicrophoneMenuController::refresh(std::stop_token stop) {
    const auto devices = co_await AudioInputDevices::list(stop);
    if (std::exchange(m_devices, devices) != devices)
        rebuild();
}

void MicrophoneMenuController::rebuild() {
    const auto addChoice = [this](const QString& title, const QString& iconName, const std::optional<QString>& uid) {
        QAction* item =
            MenuItems::add(m_menu, title, iconName, [uid] { PreferencesManager::selectedInputDeviceID.set(uid); });
        item->setCheckable(true);
        item->setChecked(PreferencesManager::selectedInputDeviceID.get() == uid);
    };

    MenuItems::clear(m_menu);
    addChoice("System Default", "mic", std::nullopt);
    m_menu.addSeparator();
    for (const AudioInputDevice& device : m_devices)
        addChoice(device.name, AudioInputDevices::symbolName(device.transportType), device.uid);
}

} // namespace tolva
