#include "settings/SettingsOpener.h"

#include "settings/SettingsView.h"

namespace tolva {

SettingsOpener::~SettingsOpener() {
    close();
}

void SettingsOpener::open(const std::optional<SettingsRoute>& route) {
    // One that was just closed is still waiting to be deleted.
    if (!m_window || m_window->isHidden())
        m_window = new SettingsView{m_services, route};
    else if (route)
        m_window->apply(*route);
    m_window->present();
}

void SettingsOpener::close() {
    delete m_window;
}

} // namespace tolva
