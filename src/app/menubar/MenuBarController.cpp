#include "app/menubar/MenuBarController.h"

#include "app/menubar/MenuItems.h"
#include "app/menubar/MicrophoneMenuController.h"
#include "core/Dates.h"
#include "platform/Clipboard.h"
#include "platform/GlobalHotkeyManager.h"
#include "platform/Workspace.h"
#include "ui/Color.h"

#include <QPainter>

namespace tolva {
namespace {

constexpr int menuWidth = 320;
constexpr int submenuWidth = 200;
constexpr int uploadSubmenuWidth = 220;

QIcon updateDot() {
    constexpr int canvas = 68, radius = 16; // 8 units of a 17-unit icon, with pixels to spare for any scale.
    QPixmap pixmap{canvas, canvas};
    pixmap.fill(Qt::transparent);
    QPainter painter{&pixmap};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::orange.resolve());
    painter.drawEllipse(QRectF{pixmap.rect()}.center(), radius, radius);
    painter.end();
    return pixmap;
}

} // namespace

MenuBarController::MenuBarController(std::function<MenuState()> state)
    : m_state(std::move(state)), m_rebuild(0ms, [this] { rebuildMenu(); }) {
    m_menu.setMinimumWidth(menuWidth);
    m_menu.setToolTipsVisible(true);
    connect(&m_menu, &QMenu::aboutToShow, this, &MenuBarController::rebuildMenu);
    connect(&KeyboardShortcuts::shared(), &KeyboardShortcuts::shortcutChanged, this,
            &MenuBarController::scheduleRebuild);
}

void MenuBarController::scheduleRebuild() {
    m_rebuild.trigger();
}

void MenuBarController::rebuildMenu() {
    const MenuState state = m_state();
    m_rebuild.cancel();
    MenuItems::clear(m_menu);
    if (state.availableUpdateVersion)
        addUpdate(*state.availableUpdateVersion);
    addFeatures(state);
    addPendingUploads(state.pendingUploads);
    addCaptures(state.captures);
    addApplicationItems(state.account);
}

void MenuBarController::addUpdate(const QString& version) {
    QAction* item = add("A new update is available…", {}, &MenuBarController::checkForUpdates);
    item->setIcon(updateDot());
    item->setToolTip("Tolva " + version + " is ready to install");
    m_menu.addSeparator();
}

void MenuBarController::addFeatures(const MenuState& state) {
    add("Quick Chat", "bubble.left.and.bubble.right", &MenuBarController::openQuickChat, hotkeys::toggleQuickChat);
    m_menu.addSeparator();

    add("Capture Area", "viewfinder", &MenuBarController::captureArea, hotkeys::captureScreenshot);
    add("Capture Fullscreen", "display", &MenuBarController::captureFullscreen, hotkeys::captureFullscreen);
    add("Capture Window", "macwindow", &MenuBarController::captureWindow, hotkeys::captureWindow);
    add(state.isRecording ? "Stop Recording" : "Record Screen", state.isRecording ? "stop.circle" : "video",
        &MenuBarController::toggleRecording, hotkeys::toggleRecording);
    new MicrophoneMenuController{MenuItems::addSubmenu(m_menu, "Microphone", "mic", submenuWidth)};
    m_menu.addSeparator();

    const bool isHidden = state.isDesktopHidden;
    QAction* desktop = add(isHidden ? "Show Desktop Icons" : "Hide Desktop Icons", isHidden ? "eye" : "eye.slash",
                           &MenuBarController::toggleDesktopIcons, hotkeys::toggleDesktopIcons);
    desktop->setCheckable(isHidden);
    desktop->setChecked(isHidden);
}

void MenuBarController::addPendingUploads(const QList<MenuState::PendingUpload>& uploads) {
    if (uploads.isEmpty())
        return;
    m_menu.addSeparator();
    // A take whose own upload runs has not failed, and stands above those that did.
    QList<MenuState::PendingUpload> failed;
    for (const auto& upload : uploads) {
        if (upload.hasFailed)
            failed << upload;
        else
            MenuItems::add(m_menu, "Recording · " + upload.duration + " — uploading…", "square.and.arrow.up")
                ->setToolTip(Dates::relativeText(upload.createdAt));
    }
    if (failed.isEmpty())
        return;
    MenuItems::addHeader(m_menu, failed.size() == 1 ? "1 recording didn’t upload"
                                                    : QString{"%1 recordings didn’t upload"}.arg(failed.size()));
    for (const auto& upload : failed.mid(0, MenuState::rowsPerSection))
        addPendingUpload(upload);
    if (failed.size() > 1)
        add("Retry All Uploads", "arrow.clockwise", &MenuBarController::retryAllUploads);
}

void MenuBarController::addPendingUpload(const MenuState::PendingUpload& upload) {
    const QString title = "Recording · " + upload.duration;
    const QString icon = "exclamationmark.triangle.fill";
    const QString date = Dates::relativeText(upload.createdAt);
    if (upload.isUploading) {
        MenuItems::add(m_menu, title + " — uploading…", icon)->setToolTip(date + '\n' + upload.reason);
        return;
    }
    QMenu& submenu = MenuItems::addSubmenu(m_menu, title, icon, uploadSubmenuWidth);
    submenu.menuAction()->setToolTip(date + '\n' + upload.reason);
    MenuItems::addHeader(submenu, date);
    MenuItems::add(submenu, "Try Again", "arrow.clockwise", [this, id = upload.id] { emit retryUpload(id); });
    MenuItems::add(submenu, "Reveal in File Manager", "folder",
                   [path = upload.directoryPath] { Workspace::revealInFileManager(path); });
    MenuItems::add(submenu, "Delete Recording", "trash", [this, id = upload.id] { emit discardUpload(id); });
}

void MenuBarController::addCaptures(const QList<MenuState::Capture>& captures) {
    m_menu.addSeparator();
    if (captures.isEmpty())
        MenuItems::add(m_menu, "No recent captures", {});
    for (const auto& capture : captures.mid(0, MenuState::rowsPerSection))
        addCapture(capture);
    add("Open Library…", "photo.on.rectangle.angled", &MenuBarController::openLibrary);
    if (!captures.isEmpty())
        add("Clear Recent", "trash", &MenuBarController::clearHistory);
}

void MenuBarController::addCapture(const MenuState::Capture& capture) {
    const QString date = Dates::relativeText(capture.createdAt);
    QMenu& submenu =
        MenuItems::addSubmenu(m_menu, capture.title, capture.isRecording ? "video.fill" : "photo", submenuWidth);
    if (!capture.thumbnail.isNull())
        submenu.setIcon(MenuItems::thumbnail(capture.thumbnail, m_menu.devicePixelRatio()));
    submenu.menuAction()->setToolTip(date + '\n' + capture.link);
    MenuItems::addHeader(submenu, date);
    MenuItems::add(submenu, "Open Link", "safari", [link = capture.link] { Workspace::openLink(link); });
    MenuItems::add(submenu, "Copy Link", "link", [link = capture.link] { copyToClipboard(link); });
    if (capture.localPath)
        MenuItems::add(submenu, "Reveal in File Manager", "folder",
                       [path = *capture.localPath] { Workspace::revealInFileManager(path); });
}

void MenuBarController::addApplicationItems(const std::optional<QString>& account) {
    m_menu.addSeparator();
    if (account) {
        MenuItems::add(m_menu, *account, "person.crop.circle.fill");
        add("Sign Out", "rectangle.portrait.and.arrow.right", &MenuBarController::signOut);
    } else {
        add("Sign In…", "person.crop.circle", &MenuBarController::signIn);
    }
    // Beside an item stand only the global hotkeys: nothing else reaches a menu in the tray.
    add("Settings…", "gearshape", &MenuBarController::openSettings);
    add("Permissions & Setup…", "checklist", &MenuBarController::showOnboarding);
    m_menu.addSeparator();
    add("About Tolva", "info.circle", &MenuBarController::showAbout);
    add("Check for Updates…", "vexel:system-update-01", &MenuBarController::checkForUpdates);
    m_menu.addSeparator();
    add("Quit Tolva", "power", &MenuBarController::quit);
}

QAction* MenuBarController::add(const QString& title, const QString& iconName, Signal signal) {
    return MenuItems::add(m_menu, title, iconName, [this, signal] { emit(this->*signal)(); });
}

QAction* MenuBarController::add(const QString& title, const QString& iconName, Signal signal,
                                const ShortcutName& hotkey) {
    QAction* item = add(title, iconName, signal);
    if (const auto shortcut = KeyboardShortcuts::shared().shortcut(hotkey))
        item->setShortcut(shortcut->toKeySequence());
    return item;
}

} // namespace tolva
