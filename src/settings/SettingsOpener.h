#pragma once

#include "settings/SettingsServices.h"
#include "ui/SettingsRoute.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace tolva {

class SettingsView;

/// Opens the settings window, which exists only while it is open.
class SettingsOpener : public QObject {
    Q_OBJECT

public:
    explicit SettingsOpener(SettingsServices services) : m_services(services) {}
    ~SettingsOpener() override;

    /// Without a route an open window stays where it is, and a new one starts on General.
    void open(const std::optional<SettingsRoute>& route = {});

    void close();

private:
    SettingsServices m_services;
    QPointer<SettingsView> m_window;
};

} // namespace tolva
