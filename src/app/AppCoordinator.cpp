#include "app/AppCoordinator.h"

#include "app/AppDependencies.h"
#include "app/install/ApplicationsFolderInstaller.h"
#include "core/Logger.h"
#include "core/UserDefaults.h"
#include "platform/Compositor.h"
#include "platform/LoginItem.h"
#include "platform/Session.h"
#include "ui/Font.h"

namespace tolva {
namespace {

const Logger logger{"App"};

} // namespace

AppCoordinator::AppCoordinator(AppDependencies& deps)
    : m_deps(deps), m_overlay(deps.anthropic, deps.actionStore, deps.selectionObserver, deps.pasteManager, deps.hotkey),
      m_menuBar(deps), m_quickChat(deps.anthropic, deps.http, deps.conversationStore, deps.actionStore, deps.dictation,
                                   deps.selectionObserver, deps.screenshotCapture, deps.hotkey),
      m_dictation(deps.globalDictation, deps.dictationHistory, deps.pasteManager, deps.hotkey),
      m_screenshot(deps.screenshot, deps.hotkey), m_recording(deps.recording, deps.hotkey),
      m_desktop(deps.desktopIcons, deps.hotkey), m_onboarding(deps.permissions) {
    connect(&m_menuBar, &MenuBarCoordinator::desktopIconsToggled, &m_desktop, &DesktopCoordinator::toggleDesktopIcons);
    connect(&m_overlay, &OverlayCoordinator::settingsRequested, &deps.settingsOpener, &SettingsOpener::open);
    connect(&m_menuBar, &MenuBarCoordinator::onboardingRequested, &m_onboarding,
            &OnboardingWindowController::showOnboarding);
    connect(&m_menuBar, &MenuBarCoordinator::quickChatRequested, &m_quickChat,
            &QuickChatCoordinator::toggleWithSelection);
    connect(&m_menuBar, &MenuBarCoordinator::quitRequested, this, &AppCoordinator::quit);
    connect(&deps.permissions, &PermissionsStatus::changed, this,
            [&deps] { deps.accessibility.update(deps.permissions.accessibilityTrusted()); });
}

void AppCoordinator::start() {
    m_deps.sync.start(); // Before anything can replace the file of a store that has lost its content.
    m_appearance.start();
    LoginItem::applyPreference();
    m_overlay.start();
    m_menuBar.start();
    m_quickChat.start();
    m_dictation.start();
    m_screenshot.start();
    m_recording.start();
    m_desktop.start();
    startTolvaBar();
    Font::loadFontListInBackground(); // Once the tray icon is on its way.
    finishStart(m_tasks.token());
}

void AppCoordinator::startTolvaBar() {
    connect(&m_tolvaBar, &TolvaBarCoordinator::actionChosen, this, &AppCoordinator::run);
    connect(&m_tolvaBar, &TolvaBarCoordinator::settingsRequested, &m_deps.settingsOpener, &SettingsOpener::open);
    connect(&m_deps.desktopIcons, &DesktopIconsHider::changed, this,
            [this] { m_tolvaBar.setDesktopIconsHidden(m_deps.desktopIcons.isHidden()); });
    connect(&m_deps.recording, &RecordingController::stateChanged, this,
            [this] { m_tolvaBar.setRecording(m_deps.recording.isUnderWay()); });
    m_tolvaBar.start();
}

void AppCoordinator::run(TolvaBarAction action) {
    using Mode = ScreenshotCapture::Mode;
    switch (action) {
    case TolvaBarAction::quickChat: m_quickChat.openWithSelection(); break;
    case TolvaBarAction::recording: m_deps.recording.toggle(); break;
    case TolvaBarAction::screenshot: m_deps.screenshot.capture(Mode::area); break;
    case TolvaBarAction::dictation: m_dictation.toggle(); break;
    case TolvaBarAction::fullscreenCapture: m_deps.screenshot.capture(Mode::fullscreen); break;
    case TolvaBarAction::windowCapture: m_deps.screenshot.capture(Mode::window); break;
    case TolvaBarAction::desktopIcons: m_desktop.toggleDesktopIcons(); break;
    }
}

/// The steps that depend on what this desktop can do, which takes a moment to find out.
Task<> AppCoordinator::finishStart(std::stop_token stop) {
    co_await m_deps.permissions.refresh(stop);
    m_menuBar.followAccessibility();
    m_selectionTracking.emplace(m_deps.selectionObserver, m_deps.accessibility);
    Compositor::shared(); // So that a missing one is logged with the rest, and not at the first panel.
    m_deps.updater.start();
    logger.info("Tolva started");

    // Both take the keyboard, so one waits for the other.
    co_await ApplicationsFolderInstaller::offerMoveIfNeeded(stop);
    if (m_onboarding.needsOnboarding())
        m_onboarding.showOnboarding();
}

void AppCoordinator::stop() {
    m_tasks.cancel();
    m_appearance.stop();
    m_deps.updater.stop();
    m_deps.settingsOpener.close();
    m_tolvaBar.stop();
    m_deps.desktopIcons.restore();
    m_deps.screenshot.stop();
    m_selectionTracking.reset();
    m_deps.hotkey.disableAll();
    // Once the display is gone no event loop may run: Qt would end the process at its first turn, before the stores
    // are saved.
    const bool canWait = !Session::hasEnded();
    m_deps.recording.finishForQuit(canWait);
    m_quickChat.stop();
    m_deps.pasteManager.finish(canWait);
    m_deps.sync.stop();
    // The stores log a failure, and nobody is left to tell.
    std::ignore = m_deps.actionStore.save();
    std::ignore = m_deps.conversationStore.flush();
    UserDefaults::standard().flush();
    logger.info("Tolva stopped");
}

void AppCoordinator::quit() {
    QCoreApplication::exit();
}

void AppCoordinator::open(const QUrl& url) {
    // The query of a sign-in callback is a secret.
    logger.info("Opening " + url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment));
    m_deps.signInFlow.handle(url);
}

} // namespace tolva
