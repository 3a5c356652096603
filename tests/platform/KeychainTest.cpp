#include "platform/Keychain.h"
#include "support/TestDesktop.h"
#include "support/Wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QScopeGuard>
#include <gmock/gmock.h>

#include <csignal>

namespace tolva {
namespace {

using namespace test;

std::optional<QByteArray> stored(const QString& account) {
    const auto item = await(Keychain::read(account, {}));
    EXPECT_TRUE(item) << item.error().description().toStdString();
    return item ? *item : std::nullopt;
}

QByteArray itemsInKeyring() {
    return TestDesktop::current().run({"secret-tool", "search", "--all", "server", "com.ravel.tolva"});
}

void stopKeyring() {
    const uint process = QDBusConnection::sessionBus().interface()->servicePid("org.freedesktop.secrets");
    ASSERT_GT(process, 0U);
    ::kill(static_cast<pid_t>(process), SIGTERM);
    ASSERT_TRUE(waitUntil([] { return !await(Keychain::isPersistent({})); }));
}

TEST(Keychain, ReplacesAnItemInPlaceAndRemovesIt) {
    const QByteArray binary("\0\xff second", 9);
    EXPECT_TRUE(await(Keychain::isPersistent({})));
    EXPECT_EQ(stored("token"), std::nullopt);

    Keychain::write("first", "token", {});
    Keychain::write(binary, "token", {});
    EXPECT_EQ(stored("token"), binary);
    EXPECT_EQ(itemsInKeyring().count("secret = "), 1);

    EXPECT_TRUE(await(Keychain::remove("token", {})));
    EXPECT_EQ(stored("token"), std::nullopt);
    EXPECT_TRUE(await(Keychain::remove("token", {})));
}

TEST(Keychain, KeepsSecretsInMemoryWithoutAKeyring) {
    stopKeyring();
    const auto restart = qScopeGuard([] { TestDesktop::current().add("keyring"); });
    EXPECT_TRUE(await(Keychain::write("secret", "token", {})));
    EXPECT_EQ(stored("token"), "secret");
    EXPECT_TRUE(await(Keychain::remove("token", {})));
    EXPECT_EQ(stored("token"), std::nullopt);
}

TEST(Keychain, ALockedKeyringIsAFailureAndNotAMissingItem) {
    auto& desktop = TestDesktop::current();
    const QString keyrings = desktop.home() + "/.local/share/keyrings";
    stopKeyring();
    QDir(keyrings).removeRecursively();
    const auto restart = qScopeGuard([&] {
        stopKeyring();
        desktop.add("keyring");
    });
    // This desktop has no program to ask for the password, which is the same as the user dismissing the question.
    desktop.run({"gnome-keyring-daemon", "--unlock", "--components=secrets"}, "password");
    ASSERT_TRUE(waitUntil([] { return await(Keychain::isPersistent({})); }));
    const auto written = await(Keychain::write("secret", "token", {}));
    ASSERT_TRUE(written) << written.error().description().toStdString();
    desktop.run({"dbus-send", "--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
                 "org.freedesktop.Secret.Service.Lock", "array:objpath:/org/freedesktop/secrets/collection/login"});

    EXPECT_FALSE(await(Keychain::read("token", {})));
    EXPECT_FALSE(await(Keychain::write("other", "token", {})));
    EXPECT_FALSE(await(Keychain::remove("token", {})));
}

} // namespace
} // namespace tolva
