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

// The device list loads just after the pane opens. Only its rows are rebuilt, so that the other buttons keep the
// keyboard.
AccountTab::AccountTab(TolvaAccountModel& account, TolvaSyncEngine& engine) : m_account(account), m_sync(engine) {
    const SettingsCard devices{"Devices", "Where this account is signed in.", {}};
    follow(&account, &TolvaAccountModel::changed, this, [devices, this] { devices.rows()->setViews(deviceRows()); });

    const Views cards{
        identityCard(),
        SettingsCard{"Sync", "What leaves this computer, and where it lands.", syncRows()},
        devices,
        SettingsCard{"Library", "The browser side of Tolva, at " + panelHost() + ".", {libraryRow()}},
    };
    add(new SettingsForm{"Account", cards});
    load(m_tasks.token());
}

Task<> AccountTab::load(std::stop_token stop) {
    co_await m_account.refreshIdentity(stop);
    m_account.loadDevices();
}

Surface* AccountTab::identityCard() {
    Label* title = label({}, Font{13}.semibold());
    Label* caption = label({}, Font{11.5}, Color::secondary)->wraps();
    Button* signIn = prominentButton("Sign In…", [this] { m_account.signIn(); });
    Button* signOut = pushButton("Sign Out", [this] { m_account.signOut(); });
    signIn->setObjectName(SettingsView::defaultButtonName);
    Surface* row =
        hstack(12, {new AccountAvatar{m_account, 40}, vstack(2, {title, caption})->fillWidth(), signIn, signOut});

    const SettingsCard card{Views{row->padding(0, 12)}};
    follow(&m_account, &TolvaAccountModel::changed, row, [=, this] {
        const auto& profile = m_account.identity();
        title->setText(profile ? profile->label() : "Not signed in");
        caption->setText(identityCaption(m_account));
        signIn->shown(!profile)->enabled(!m_account.isWorking());
        signOut->shown(profile.has_value())->enabled(!m_account.isWorking());

        const auto& sessionWarning = m_account.sessionWarning();
        card.rows()->setViews({row, identityNote(m_account), sessionWarning ? warningNote(*sessionWarning) : nullptr});
    });
    return card;
}

Surface* AccountTab::statusRow() {
    Surface* dot = box()->frame(8, 8);
    Label* badge = label({}, bodyFont, textSecondary);
    Button* syncNow = pushButton("Sync Now", [this] { m_sync.requestSync("manual"); });
    SettingsFormRow* row = Row{"Status", hstack(12, {hstack(8, {dot, badge}), syncNow})};

    const Action refresh = [=, this] {
        const bool isSignedIn = m_account.isSignedIn();
        row->setHelper(syncStatus(m_account, m_sync));
        dot->fill(isSignedIn ? success : textTertiary, capsuleRadius);
        badge->setText(isSignedIn ? "Syncing" : "This computer only");
        syncNow->shown(isSignedIn)->enabled(!m_sync.isSyncing());
    };
    follow(&m_account, &TolvaAccountModel::changed, row, refresh);
    connect(&m_sync, &TolvaSyncEngine::changed, row, refresh);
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

Surface* AccountTab::libraryRow() {
    Button* open =
        pushButton("Open Library", [] { Workspace::openLink(TolvaWebPanel::baseURL().toString(QUrl::FullyEncoded)); });
    Button* signIn = pushButton("Sign In to Open", [this] { m_account.signIn(); });
    SettingsFormRow* row = Row{"Open your library", hstack(0, {open, signIn})};

    follow(&m_account, &TolvaAccountModel::changed, row, [=, this] {
        const bool isSignedIn = m_account.isSignedIn();
        row->setHelper(isSignedIn
                           ? "Opens the panel, which signs in to the same account."
                           : "The panel shows an account's library, not this computer's, so it needs you signed in.");
        open->shown(isSignedIn);
        signIn->shown(!isSignedIn)->enabled(!m_account.isWorking());
    });
    return row;
}

} // namespace tolva
