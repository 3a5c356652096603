#pragma once

#include "app/AppearanceCoordinator.h"
#include "app/SelectionTracking.h"
#include "app/menubar/MenuBarCoordinator.h"
#include "core/Async.h"
#include "dictation/DictationCoordinator.h"
#include "onboarding/OnboardingWindowController.h"
#include "overlay/OverlayCoordinator.h"
#include "quickchat/QuickChatCoordinator.h"
#include "recording/RecordingCoordinator.h"
#include "screenshots/ScreenshotCoordinator.h"
#include "screenshots/desktop/DesktopCoordinator.h"
#include "toolbar/TolvaBarCoordinator.h"

#include <QObject>
#include <QUrl>

namespace tolva {

struct AppDependencies;

/// Owns the coordinators of the features, connects them to each other, and runs the start and stop sequences.
class AppCoordinator : public QObject {
    Q_OBJECT

public:
    explicit AppCoordinator(AppDependencies& deps);

    void start();
    /// Gives back what Tolva holds of the desktop and writes every store before it returns.
    void stop();

    /// Ends the event loop, whatever windows are open.
    void quit();

    /// Acts on a `tolva://` address.
    void open(const QUrl& url);

private:
    Task<> finishStart(std::stop_token stop);
    void startTolvaBar();
    void run(TolvaBarAction action);

    AppDependencies& m_deps;
    AppearanceCoordinator m_appearance;
    OverlayCoordinator m_overlay;
    MenuBarCoordinator m_menuBar;
    QuickChatCoordinator m_quickChat;
    DictationCoordinator m_dictation;
    ScreenshotCoordinator m_screenshot;
    RecordingCoordinator m_recording;
    DesktopCoordinator m_desktop;
    OnboardingWindowController m_onboarding;
    TolvaBarCoordinator m_tolvaBar;
    std::optional<SelectionTracking> m_selectionTracking;
    TaskScope m_tasks;
};

} // namespace tolva
