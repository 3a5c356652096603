#include "app/menubar/MenuBarCoordinator.h"

#include "app/AppDependencies.h"
#include "app/menubar/SignInAlert.h"
#include "core/PreferencesManager.h"
#include "gateway/TolvaGatewayEnvironment.h"
#include "platform/Workspace.h"
#include "recording/RecordingTexts.h"
#include "toolbar/TolvaBarCoordinator.h"

namespace tolva {
namespace {

/// Something must remain to reach the settings by: the icon goes only while a bar shows.
bool showsStatusItem() {
    return PreferencesManager::showInMenuBar.get() || !TolvaBarCoordinator::shouldShow();
}

} // namespace

MenuBarCoordinator::MenuBarCoordinator(AppDependencies& deps) : m_deps(deps) {}

void MenuBarCoordinator::start() {
    m_controller.emplace([this] { return menuState(); });
    m_statusItem.emplace(m_controller->menu(), showsStatusItem());
    connectMenu(&*m_controller);
    connectCaptures(&*m_controller);
    connectRecording(&*m_controller);
    connectAccount(&*m_controller);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this,
            [this] { m_statusItem->setVisible(showsStatusItem()); });
    refresh();
}

void MenuBarCoordinator::followAccessibility() {
    m_followsAccessibility = true;
    connect(&m_deps.accessibility, &AccessibilityManager::trustedChanged, this, &MenuBarCoordinator::refresh);
    refresh();
}

void MenuBarCoordinator::connectMenu(const MenuBarController* menu) {
    connect(menu, &MenuBarController::openQuickChat, this, &MenuBarCoordinator::quickChatRequested);
    connect(menu, &MenuBarController::showOnboarding, this, &MenuBarCoordinator::onboardingRequested);
    connect(menu, &MenuBarController::openSettings, this, [this] { m_deps.settingsOpener.open(); });
    connect(menu, &MenuBarController::showAbout, this,
            [this] { m_deps.settingsOpener.open(SettingsRoute::section(SettingsSection::about)); });
    connect(menu, &MenuBarController::checkForUpdates, &m_deps.updater, &UpdateCoordinator::checkForUpdates);
    connect(&m_deps.updater, &UpdateCoordinator::changed, this, &MenuBarCoordinator::refresh);
    connect(menu, &MenuBarController::quit, this, &MenuBarCoordinator::quitRequested);
}

void MenuBarCoordinator::connectCaptures(const MenuBarController* menu) {
    using Mode = ScreenshotCapture::Mode;
    connect(menu, &MenuBarController::captureArea, this, [this] { m_deps.screenshot.capture(Mode::area); });
    connect(menu, &MenuBarController::captureFullscreen, this, [this] { m_deps.screenshot.capture(Mode::fullscreen); });
    connect(menu, &MenuBarController::captureWindow, this, [this] { m_deps.screenshot.capture(Mode::window); });
    connect(menu, &MenuBarController::toggleDesktopIcons, this, &MenuBarCoordinator::desktopIconsToggled);
    connect(menu, &MenuBarController::clearHistory, &m_deps.captureHistory, &CaptureHistoryStore::clearAll);
    connect(&m_deps.captureHistory, &CaptureHistoryStore::changed, this, &MenuBarCoordinator::refresh);
    connect(&m_deps.captureHistory, &CaptureHistoryStore::thumbnailRead, this, &MenuBarCoordinator::refresh);
    connect(&m_deps.desktopIcons, &DesktopIconsHider::changed, this, &MenuBarCoordinator::refresh);
}

void MenuBarCoordinator::connectRecording(const MenuBarController* menu) {
    PendingUploadRetrier& retrier = m_deps.uploadRetrier;
    connect(menu, &MenuBarController::toggleRecording, &m_deps.recording, &RecordingController::toggle);
    connect(menu, &MenuBarController::retryUpload, this,
            [&retrier](const QString& id) { retrier.retryPendingUpload(id); });
    connect(menu, &MenuBarController::retryAllUploads, this, [&retrier] { retrier.retryAllPendingUploads(); });
    connect(menu, &MenuBarController::discardUpload, &m_deps.pendingUploads, &PendingUploadStore::deleteRecording);
    connect(&m_deps.recording, &RecordingController::stateChanged, this, &MenuBarCoordinator::refresh);
    connect(&m_deps.pendingUploads, &PendingUploadStore::changed, this, &MenuBarCoordinator::refresh);
}

void MenuBarCoordinator::connectAccount(const MenuBarController* menu) {
    TolvaAccountModel& account = m_deps.tolvaAccount;
    connect(menu, &MenuBarController::signIn, this, [this] { signIn(m_tasks.token()); });
    connect(menu, &MenuBarController::signOut, &account, &TolvaAccountModel::signOut);
    connect(menu, &MenuBarController::openLibrary, this,
            [] { Workspace::openLink(TolvaWebPanel::baseURL().toString(QUrl::FullyEncoded)); });
    connect(&account, &TolvaAccountModel::changed, this, &MenuBarCoordinator::refresh);
    account.refreshIdentity(m_tasks.token());
}

Task<> MenuBarCoordinator::signIn(std::stop_token stop) {
    const auto session = co_await m_deps.tolvaAccount.signIn().wait(stop);
    if (const auto alert = signInAlert(session, m_deps.tolvaAccount))
        co_await ask(*alert, nullptr, stop);
}

void MenuBarCoordinator::refresh() {
    m_statusItem->setState(statusItemState());
    m_controller->scheduleRebuild();
}

MenuState MenuBarCoordinator::menuState() {
    MenuState state;
    state.availableUpdateVersion = m_deps.updater.availableUpdateVersion();
    state.isRecording = m_deps.recording.isUnderWay();
    state.isDesktopHidden = m_deps.desktopIcons.isHidden();
    m_deps.pendingUploads.pruneMissing();
    for (const PendingRecordingUpload& entry : m_deps.pendingUploads.pending()) {
        const PendingUploadStore::Upload upload = m_deps.pendingUploads.uploadOf(entry.id);
        state.pendingUploads.append({entry.id, RecordingTexts::formatDuration(entry.duration), entry.createdAt,
                                     entry.reason, entry.directoryPath, upload != PendingUploadStore::Upload::none,
                                     upload != PendingUploadStore::Upload::take});
    }
    for (const CaptureHistoryEntry& entry : m_deps.captureHistory.entries().mid(0, MenuState::rowsPerSection)) {
        state.captures.append({entry.title, entry.link, entry.createdAt, entry.kind == CaptureHistoryKind::recording,
                               m_deps.captureHistory.thumbnail(entry), entry.localPath});
    }
    if (const auto& profile = m_deps.tolvaAccount.identity())
        state.account = profile->label();
    return state;
}

StatusItemState MenuBarCoordinator::statusItemState() const {
    return {.isAccessibilityMissing = m_followsAccessibility && !m_deps.accessibility.isTrusted(),
            .availableUpdateVersion = m_deps.updater.availableUpdateVersion(),
            .pendingUploadCount = m_deps.pendingUploads.failedCount()};
}

} // namespace tolva
