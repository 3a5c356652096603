#include "settings/panes/AccountTab.h"

#include "core/Dates.h"
#include "gateway/TolvaAccountModel.h"
#include "gateway/TolvaGatewayEnvironment.h"
#include "platform/Workspace.h"
#include "settings/SettingsView.h"
#include "settings/controls/AccountAvatar.h"
#include "settings/controls/SettingsControls.h"
#include "sync/TolvaSyncEngine.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using namespace DesignTokens;

struct SyncItem {
    const char* icon;
    const char* title;
    const char* subtitle;
};

constexpr SyncItem syncItems[] = {
    {"camera.viewfinder", "Screenshots", "Uploaded when you ask for it, and shared by link."},
    {"record.circle", "Screen recordings", "Segments upload while you record, so the link is ready when you stop."},
    {"text.bubble", "Prompts",
     "Your prompt list travels with the account and reaches every device signed in to it. Hotkeys stay on the computer "
     "you set them on."},
    {"slider.horizontal.3", "Preferences",
     "Theme, triggers, dictation habits and recording quality. Choices that describe one machine — microphone, codec, "
     "launch at login — stay on it."},
    {"laptopcomputer", "Chat history",
     "Chats, their attachments and your dictations travel with the account while you are signed in."},
};

QString panelHost() {
    return TolvaWebPanel::baseURL().host();
}

Surface* accountNote(const QString& symbol, Color tint, const QString& text) {
    return note(symbol, tint, text)->padding(0, 12);
}

Surface* warningNote(const QString& text) {
    return accountNote("exclamationmark.triangle.fill", warning, text);
}

Surface* iconRow(const QString& symbol, QWidget* title, const QString& subtitle, QWidget* control = nullptr) {
    Surface* texts = vstack(2, {title, helperText(subtitle)})->fillWidth();
    return hstack(12, {icon(symbol, 13, textSecondary)->frame(22, 22), texts, control})->padding(0, 12)->minHeight(48);
}

QString identityCaption(const TolvaAccountModel& account) {
    if (const auto& profile = account.identity()) {
        const QString email = profile->email.value_or("");
        return email.isEmpty() || email == profile->label()
                   ? "Your captures follow this account to any computer you sign in on."
                   : email;
    }
    return account.isWorking() ? "Finish signing in at " + panelHost() + " in your browser."
                               : "Captures are saved under a device identity that lives only on this computer. Signing "
                                 "in adopts everything already captured here.";
}

Surface* identityNote(const TolvaAccountModel& account) {
    if (account.lastError())
        return warningNote(*account.lastError());
    const auto& merge = account.lastMerge();
    if (!merge || !merge->hasCaptures())
        return nullptr;
    return accountNote("checkmark.circle.fill", success,
                       QString{"%1 recording(s) and %2 screenshot(s) from this computer moved into your account."}
                           .arg(merge->recordings)
                           .arg(merge->assets));
}

Surface* syncBadge(bool isSignedIn) {
    return hstack(8, {box()->frame(8, 8)->fill(isSignedIn ? success : textTertiary, capsuleRadius),
                      label(isSignedIn ? "Syncing" : "This computer only", bodyFont, textSecondary)});
}

QString syncStatus(const TolvaAccountModel& account, const TolvaSyncEngine& sync) {
    if (!account.isSignedIn())
        return "Captures are stored under this computer's device identity, and prompts and preferences stay here. A "
               "reinstall loses them.";
    if (sync.lastError())
        return "Last attempt failed: " + *sync.lastError();
    if (sync.isSyncing())
        return "Checking for changes from your other computers…";
    if (!sync.lastSyncedAt())
        return "Everything below is stored under your account and reachable from every signed-in computer.";
    return "Up to date as of " + Dates::agoText(*sync.lastSyncedAt()) + ".";
}

Surface* deviceRow(const TolvaDeviceSession& device, Action signOut) {
    Surface* name = hstack(8, {label(device.displayName(), settingsBodyFont, textPrimary)});
    if (device.current)
        name->add(box(label("This computer", Font{10}.semibold(), textSecondary))
                      ->padding(6, 2)
                      ->fill(textTertiary.opacity(0.15), capsuleRadius));
    return iconRow(device.platformSymbolName(), name,
                   device.lastUsedAt ? "Last used " + Dates::agoText(*device.lastUsedAt) : "Signed in",
                   pushButton("Sign Out", std::move(signOut)));
}

} // namespace

AccountTab::AccountTab(TolvaAccountModel& account, TolvaSyncEngine& engine) : m_account(account), m_sync(engine) {
    const SettingsCard identity{Views{}};
    const SettingsCard sync{"Sync", "What leaves this computer, and where it lands.", {}};
    const SettingsCard devices{"Devices", "Where this account is signed in.", {}};
    const SettingsCard library{"Library", "The browser side of Tolva, at " + panelHost() + ".", {}};
    add(new SettingsForm{"Account", {identity, sync, devices, library}});

    follow(&account, &TolvaAccountModel::changed, this, [=, this] {
        identity.rows()->setViews(identityRows());
        sync.rows()->setViews(syncRows());
        devices.rows()->setViews(deviceRows());
        library.rows()->setViews(libraryRows());
    });
    load(m_tasks.token());
}

Task<> AccountTab::load(std::stop_token stop) {
    co_await m_account.refreshIdentity(stop);
    m_account.loadDevices();
}

Views AccountTab::identityRows() {
    const auto& profile = m_account.identity();
    Button* action = profile ? pushButton("Sign Out", [this] { m_account.signOut(); })
                             : prominentButton("Sign In…", [this] { m_account.signIn(); });
    if (!profile)
        action->setObjectName(SettingsView::defaultButtonName);
    Surface* texts = vstack(2, {label(profile ? profile->label() : "Not signed in", Font{13}.semibold()),
                                label(identityCaption(m_account), Font{11.5}, Color::secondary)->wraps()});
    Surface* row =
        hstack(12, {new AccountAvatar{m_account, 40}, texts->fillWidth(), action->enabled(!m_account.isWorking())});
    const auto& sessionWarning = m_account.sessionWarning();
    return {row->padding(0, 12), identityNote(m_account), sessionWarning ? warningNote(*sessionWarning) : nullptr};
}

Surface* AccountTab::statusRow() {
    const bool isSignedIn = m_account.isSignedIn();
    Button* syncNow = isSignedIn ? pushButton("Sync Now", [this] { m_sync.requestSync("manual"); }) : nullptr;
    const Row row{"Status", syncStatus(m_account, m_sync), hstack(12, {syncBadge(isSignedIn), syncNow})};
    follow(&m_sync, &TolvaSyncEngine::changed, row, [=, this] {
        row->setHelper(syncStatus(m_account, m_sync));
        if (syncNow)
            syncNow->setEnabled(!m_sync.isSyncing());
    });
    return row;
}

Views AccountTab::syncRows() {
    Views rows{statusRow()};
    for (const SyncItem& item : syncItems)
        rows.append(iconRow(item.icon, label(item.title, settingsBodyFont, textPrimary), item.subtitle)
                        ->alignment(Qt::AlignTop));
    return rows;
}

Views AccountTab::deviceRows() {
    if (!m_account.isSignedIn())
        return {accountNote("person.crop.circle.badge.questionmark", textTertiary,
                            "Sign in to see the computers, phones and browsers using this account.")};
    if (m_account.devicesError())
        return {warningNote(*m_account.devicesError())};

    Views rows;
    for (const TolvaDeviceSession& device : m_account.devices())
        rows.append(deviceRow(device, [this, device] { m_account.revokeDevice(device); }));
    if (rows.isEmpty() && m_account.isLoadingDevices())
        return {accountNote("arrow.triangle.2.circlepath", textTertiary, "Looking up your devices…")};
    if (rows.isEmpty())
        return {accountNote("laptopcomputer", textTertiary, "No other device is signed in to this account.")};
    return rows;
}

Views AccountTab::libraryRows() {
    if (m_account.isSignedIn()) {
        const auto open = [] { Workspace::openLink(TolvaWebPanel::baseURL().toString(QUrl::FullyEncoded)); };
        return {Row{"Open your library", "Opens the panel, which signs in to the same account.",
                    pushButton("Open Library", open)}};
    }
    return {Row{"Open your library",
                "The panel shows an account's library, not this computer's, so it needs you signed in.",
                pushButton("Sign In to Open", [this] { m_account.signIn(); })->enabled(!m_account.isWorking())}};
}

} // namespace tolva
