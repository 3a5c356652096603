#pragma once

#include "core/Debounce.h"
#include "toolbar/TolvaBarModel.h"
#include "ui/SettingsRoute.h"

#include <QObject>

#include <memory>
#include <vector>

namespace tolva {

class TolvaBarPanel;

/// Keeps a bar on every display while it is switched on and has an action, in step with the settings and the screens.
class TolvaBarCoordinator : public QObject {
    Q_OBJECT

public:
    TolvaBarCoordinator();
    ~TolvaBarCoordinator() override;

    static bool shouldShow();

    void start();
    void stop();

    void setRecording(bool isRecording);
    void setDesktopIconsHidden(bool isHidden);

signals:
    void actionChosen(tolva::TolvaBarAction action);
    void settingsRequested(const tolva::SettingsRoute& route);

private:
    void refresh();
    void addPanel(const QRect& screenFrame);

    TolvaBarModel m_model;
    std::vector<std::unique_ptr<TolvaBarPanel>> m_panels;
    std::optional<QObject> m_subscriptions;
    /// Later, because a change may come from a panel that it then closes.
    Debounce m_refresh;
};

} // namespace tolva
