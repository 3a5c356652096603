#include "core/Files.h"
#include "core/PreferencesManager.h"
#include "platform/DesktopEntry.h"
#include "platform/LoginItem.h"
#include "platform/PermissionsStatus.h"
#include "platform/SystemAppearance.h"
#include "platform/WakeObserver.h"
#include "platform/Workspace.h"
#include "platform/dbus/Call.h"
#include "support/TestDesktop.h"
#include "support/Wait.h"

#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace tolva {
namespace {

using namespace test;

/// A service of the desktop on its own connection, which answers every call with `answer`, or never.
class Service : public QDBusVirtualObject {
public:
    Service(const QString& name, const QString& path)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)), m_path(path) {
        m_bus.registerVirtualObject(path, this);
        m_bus.registerService(name);
    }

    ~Service() override {
        m_bus.unregisterService(m_bus.name());
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    void announce(const QString& interface, const QString& name, const QVariantList& arguments) {
        // A round trip lets the bus learn of the listener's subscription first.
        await(dbus::hasService(QDBusConnection::systemBus(), m_bus.name(), {}));
        auto message = QDBusMessage::createSignal(m_path, interface, name);
        message.setArguments(arguments);
        m_bus.send(message);
    }

    std::optional<QVariantList> answer = QVariantList();
    QList<QVariantList> calls;

private:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        QMetaObject::invokeMethod(this, [this, message] {
            calls << message.arguments();
            if (answer)
                m_bus.send(message.createReply(*answer));
        });
        return true;
    }

    QDBusConnection m_bus;
    QString m_path;
};

QVariant inVariant(const QVariant& value) {
    return QVariant::fromValue(QDBusVariant(value));
}

TEST(DBusCall, FailsOnASilentPeerAMissingOneAndAMissingBus) {
    Service frozen("org.example.Frozen", "/");
    frozen.answer.reset();
    const QDBusConnection bus = QDBusConnection::sessionBus();
    EXPECT_FALSE(await(dbus::call({bus, "org.example.Frozen", "/", "org.example"}, "Ask", {}, 50ms, {})));
    EXPECT_FALSE(await(dbus::call({bus, "org.example.Missing", "/", "org.example"}, "Ask", {}, 1h, {})));
    EXPECT_FALSE(await(dbus::call({QDBusConnection("none"), "org.example", "/", "org.example"}, "Ask", {}, 1h, {})));
}

TEST(SystemAppearance, FollowsThePortal) {
    Service portal("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop");
    portal.answer = {inVariant(inVariant(1U))};
    delete &SystemAppearance::shared();
    const auto& appearance = SystemAppearance::shared();
    const QSignalSpy changes(&appearance, &SystemAppearance::changed);
    EXPECT_FALSE(appearance.isDark());
    EXPECT_TRUE(waitUntil([&] { return appearance.isDark(); }));

    for (const auto& [key, value] : {std::pair{"contrast", 2U}, {"color-scheme", 1U}, {"color-scheme", 0U}})
        portal.announce("org.freedesktop.portal.Settings", "SettingChanged",
                        {"org.freedesktop.appearance", key, inVariant(value)});
    EXPECT_TRUE(waitUntil([&] { return !appearance.isDark(); }));
    EXPECT_EQ(changes.size(), 2);
}

TEST(WakeObserver, ReportsWakingButNotFallingAsleep) {
    Service logind("org.freedesktop.login1", "/org/freedesktop/login1");
    const WakeObserver observer;
    const QSignalSpy wakes(&observer, &WakeObserver::didWake);
    for (const bool isFallingAsleep : {true, false})
        logind.announce("org.freedesktop.login1.Manager", "PrepareForSleep", {isFallingAsleep});
    EXPECT_TRUE(waitUntil([&] { return !wakes.isEmpty(); }));
    await(dbus::hasService(QDBusConnection::systemBus(), "org.freedesktop.login1", {}));
    EXPECT_EQ(wakes.size(), 1);
}

TEST(Workspace, OpensOnlyWebLinksAndMailOnRequest) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.com/a?b#c", "http://example.com/a?b#c"},
        {" HTTPS://example.com ", "https://example.com"},
        {"example.com/s/1", "https://example.com/s/1"},
        {"localhost:8787/s/1", "https://localhost:8787/s/1"},
        {"mailto:a@example.com", ""},
        {"file:///etc/passwd", ""},
        {"/etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"smb://example.com/share", ""},
        {"https:", ""},
        {"not a link", ""},
        {"", ""},
    };
    for (const auto& [link, expected] : cases)
        EXPECT_EQ(Workspace::linkURL(link).value_or(QUrl()).toString(), expected) << link;
    EXPECT_TRUE(Workspace::linkURL("mailto:a@example.com", Workspace::Links::webAndMail));
}

TEST(Workspace, RevealsAFileOrElseOpensItsFolder) {
    const auto& desktop = TestDesktop::current();
    const QString file = QDir::homePath() + "/a #1.png";
    {
        Service fileManager("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1");
        Workspace::revealInFileManager(file);
        ASSERT_TRUE(waitUntil([&] { return !fileManager.calls.isEmpty(); }));
        EXPECT_EQ(fileManager.calls[0][0].toStringList(), QStringList{"file://" + QDir::homePath() + "/a%20%231.png"});
    }
    Workspace::revealInFileManager(file);
    EXPECT_TRUE(waitUntil([&] { return desktop.openedLinks().contains(QUrl::fromLocalFile(QDir::homePath())); }));
    EXPECT_FALSE(Workspace::openFolder(QCoreApplication::applicationFilePath()));
}

TEST(LoginItem, IsOnAtFirstLaunchAndFollowsAMovedExecutable) {
    const QString entry = QDir::homePath() + "/.config/autostart/com.ravel.tolva.desktop";
    LoginItem::applyPreference();
    EXPECT_TRUE(PreferencesManager::launchAtLogin.isSet());
    EXPECT_TRUE(LoginItem::isEnabled());
    TestDesktop::current().run({"desktop-file-validate", entry});

    ASSERT_TRUE(Files::writeAtomically(entry, "[Desktop Entry]\nExec=/old/tolva\n"));
    LoginItem::applyPreference();
    EXPECT_TRUE(Files::read(entry)->contains(QCoreApplication::applicationFilePath().toUtf8()));

    PreferencesManager::launchAtLogin.set(false);
    LoginItem::applyPreference();
    EXPECT_FALSE(QFile::exists(entry));
}

TEST(DesktopEntry, QuotesWhatALauncherWouldInterpret) {
    EXPECT_EQ(desktopEntryCommand("/usr/bin/tolva"), "/usr/bin/tolva");
    EXPECT_EQ(desktopEntryCommand("/my apps/100%/tolva"), R"("/my apps/100%%/tolva")");
    EXPECT_EQ(desktopEntryCommand("/a\"$`\\\nb"), R"("/a\\"\\$\\`\\\\\nb")");
}

TEST(PermissionsStatus, EnablesAccessibilityOnlyOnRequest) {
    const dbus::Endpoint bus{QDBusConnection::sessionBus(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status"};
    ASSERT_TRUE(await(dbus::setProperty(bus, "IsEnabled", false, {})));
    PermissionsStatus status;
    await(status.refresh({}));
    EXPECT_EQ(status.microphone(), PermissionsStatus::Microphone::granted);
    EXPECT_TRUE(status.screenRecordingGranted());
    EXPECT_TRUE(status.canGrantAccessibility());

    const QSignalSpy changes(&status, &PermissionsStatus::changed);
    await(status.refresh({}));
    EXPECT_FALSE(status.allGranted());
    EXPECT_TRUE(changes.isEmpty());

    EXPECT_TRUE(await(status.requestAccessibility({})));
    EXPECT_TRUE(status.allGranted());
    EXPECT_EQ(changes.size(), 1);
}

TEST(PermissionsStatus, AWaylandDesktopCannotBeCaptured) {
    qputenv("XDG_SESSION_TYPE", "wayland");
    PermissionsStatus status;
    await(status.refresh({}));
    qputenv("XDG_SESSION_TYPE", "x11");
    EXPECT_FALSE(status.screenRecordingGranted());
}

} // namespace
} // namespace tolva
