#pragma once

#include "app/menubar/MenuBarState.h"
#include "core/Debounce.h"

#include <QMenu>

#include <functional>

namespace tolva {

struct ShortcutName;

/// The tray menu. It holds no service: it is built anew from a `MenuState`, and tells by signals what was chosen.
class MenuBarController : public QObject {
    Q_OBJECT

public:
    explicit MenuBarController(std::function<MenuState()> state);

    QMenu& menu() { return m_menu; }

    /// The state has changed. The menu also reads it whenever it opens, but not every tray announces that.
    void scheduleRebuild();

signals:
    void openQuickChat();
    void captureArea();
    void captureFullscreen();
    void captureWindow();
    void toggleRecording();
    void toggleDesktopIcons();
    void retryUpload(const QString& id);
    void discardUpload(const QString& id);
    void retryAllUploads();
    void openLibrary();
    void clearHistory();
    void signIn();
    void signOut();
    void openSettings();
    void showOnboarding();
    void showAbout();
    void checkForUpdates();
    void quit();

private:
    using Signal = void (MenuBarController::*)();

    void rebuildMenu();
    void addUpdate(const QString& version);
    void addFeatures(const MenuState& state);
    void addPendingUploads(const QList<MenuState::PendingUpload>& uploads);
    void addPendingUpload(const MenuState::PendingUpload& upload);
    void addCaptures(const QList<MenuState::Capture>& captures);
    void addCapture(const MenuState::Capture& capture);
    void addApplicationItems(const std::optional<QString>& account);

    QAction* add(const QString& title, const QString& iconName, Signal signal);
    QAction* add(const QString& title, const QString& iconName, Signal signal, const ShortcutName& hotkey);

    std::function<MenuState()> m_state;
    QMenu m_menu;
    Debounce m_rebuild;
};

} // namespace tolva
