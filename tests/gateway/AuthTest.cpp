#include "support/GatewayDevice.h"

#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using testing::HasSubstr;
using Kind = GatewayError::Kind;

class AuthTest : public testing::Test {
protected:
    QString token() { return await(device.auth.token({}))->token; }

    /// Signs in with a token so short-lived that the next use renews it.
    void signInAboutToExpire() {
        gateway.accounts.setTokenLifetime(30s);
        gateway.fail("POST auth/refresh", 503); // The lookup of the devices would renew it already.
        ASSERT_TRUE(device.signIn());
        gateway.accounts.setTokenLifetime(1h);
    }

    qsizetype renewals() const { return gateway.calls("POST auth/refresh").size() - 1; }

    StandInGateway gateway;
    GatewayDevice device{gateway};
};

TEST_F(AuthTest, RegistersOnceOnDemandAndKeepsTheIdentityAcrossLaunches) {
    await(device.account.refreshIdentity({}));
    EXPECT_FALSE(await(device.auth.currentUserId({})));
    EXPECT_TRUE(gateway.calls().isEmpty());

    auto first = device.auth.token({});
    const QString issued = token();
    EXPECT_EQ(await(std::move(first))->token, issued);

    TolvaAuthStore relaunched{{device.http, device.defaults}, device.secrets};
    EXPECT_EQ(await(relaunched.token({}))->token, issued);
    EXPECT_EQ(gateway.calls().size(), 1);
}

TEST_F(AuthTest, ReplacesAnAnonymousTokenThatTheGatewayNoLongerKnows) {
    const GatewayClient client{device.auth, accountErrors};
    token();
    gateway.accounts.revokeEverything();
    EXPECT_EQ(await(client.send({.path = {"share-preferences"}}, {})).error().status, 401);
    EXPECT_TRUE(await(client.send({.path = {"share-preferences"}}, {})));
}

TEST_F(AuthTest, ALockedKeyringIsNotTakenForAnEmptyOne) {
    device.secrets.isLocked = true;
    EXPECT_EQ(await(device.auth.token({})).error().description(), "The keyring is locked.");
    EXPECT_TRUE(gateway.calls().isEmpty());
    device.secrets.isLocked = false;
    EXPECT_TRUE(await(device.auth.token({})));
}

TEST_F(AuthTest, SendsNoTokenToAnotherGateway) {
    ASSERT_TRUE(device.signIn());
    StandInGateway other;
    customGatewayURL.set(other.baseURL(), device.defaults);

    const QString issued = token();
    EXPECT_EQ(other.accounts.secrets(), QStringList{issued});
    ASSERT_EQ(other.calls().size(), 1);
    EXPECT_EQ(other.calls()[0].bearer(), "");
    EXPECT_FALSE(device.account.isSignedIn());
    EXPECT_FALSE(device.secrets.items.contains("tolva_account_refresh_token"));
}

TEST_F(AuthTest, RenewsOnceForEveryoneEvenWhenTheFirstToAskGivesUp) {
    signInAboutToExpire();
    gateway.hold("POST auth/refresh");
    TaskScope impatient;
    device.auth.token(impatient.token());
    auto second = device.auth.token({});
    ASSERT_TRUE(waitUntil([&] { return renewals() == 1; }));
    impatient.cancel();
    gateway.release();

    const QString renewed = await(std::move(second))->token;
    EXPECT_EQ(token(), renewed);
    EXPECT_EQ(renewals(), 1);
    EXPECT_EQ(device.secrets.items["tolva_account_refresh_token"], gateway.accounts.secrets().last());
}

TEST_F(AuthTest, OnlyTheGatewaysRefusalOfARenewalSignsOut) {
    signInAboutToExpire();
    const QByteArray refreshToken = device.secrets.items["tolva_account_refresh_token"];
    gateway.fail("POST auth/refresh", 500, "bad " + refreshToken);
    gateway.fail("POST auth/refresh", 200, "<html>");
    gateway.drop("POST auth/refresh");
    // What a proxy, a firewall or a broken deploy in front of the gateway answers.
    gateway.fail("POST auth/refresh", 403, "<html><h1>Access denied</h1></html>");
    gateway.fail("POST auth/refresh", 400, "Bad Request");
    gateway.fail("POST auth/refresh", 401, R"({"error": "invalid_request"})");
    EXPECT_EQ(await(device.auth.token({})).error().description(), "Tolva account error 500: bad …");
    EXPECT_EQ(await(device.auth.token({})).error().kind, Kind::decoding);
    EXPECT_EQ(await(device.auth.token({})).error().kind, Kind::transport);
    EXPECT_EQ(await(device.auth.token({})).error().description(),
              "Tolva account error 403: <html><h1>Access denied</h1></html>");
    EXPECT_EQ(await(device.auth.token({})).error().status, 400);
    EXPECT_EQ(await(device.auth.token({})).error().status, 401);
    EXPECT_TRUE(device.account.isSignedIn());
    EXPECT_EQ(device.secrets.items["tolva_account_refresh_token"], refreshToken);

    gateway.accounts.revokeEverything();
    EXPECT_EQ(await(device.auth.token({})).error().kind, Kind::notSignedIn);
    EXPECT_FALSE(device.account.isSignedIn());
    EXPECT_TRUE(device.secrets.items.isEmpty());
}

TEST_F(AuthTest, SignsInAndOutAndTellsEachChangeOnce) {
    QList<bool> changes;
    QObject::connect(&device.account, &TolvaAccountModel::signedInChanged, [&](bool value) { changes << value; });
    const QString anonymous = token();

    ASSERT_TRUE(device.signIn());
    EXPECT_EQ(gateway.calls("POST auth/token")[0].bearer(), anonymous);
    EXPECT_EQ(device.account.identity()->label(), "Ada");
    EXPECT_EQ(await(device.account.currentUserId({})), "user-ada");
    EXPECT_FALSE(device.account.sessionWarning());
    TolvaAuthStore relaunched{{device.http, device.defaults}, device.secrets};
    EXPECT_EQ(await(relaunched.currentProfile({})), device.account.identity());

    gateway.fail("POST auth/logout", 500);
    device.signOut();
    EXPECT_TRUE(device.secrets.items.isEmpty());
    EXPECT_TRUE(device.account.devices().isEmpty());
    EXPECT_EQ(changes, (QList{true, false}));
}

TEST_F(AuthTest, SignsOutAtTheGatewayWithATokenThatNeedsRenewing) {
    signInAboutToExpire();
    device.signOut();
    EXPECT_EQ(gateway.accounts.sessionCount(), 0);
}

TEST_F(AuthTest, ABadCallbackSignsNobodyIn) {
    const struct {
        const char* item;
        const char* value;
        const char* error;
    } cases[] = {
        {"code", "", "no sign-in code"},
        {"code", "guessed", "Tolva account error 400"},
        {"error", "server_error", "server_error"},
    };
    for (const auto& bad : cases) {
        EXPECT_FALSE(device.signInWith([&](const QUrl& page) {
            QUrl callback = gateway.accounts.approve(page);
            QUrlQuery query{callback};
            query.removeQueryItem(bad.item);
            query.addQueryItem(bad.item, bad.value);
            callback.setQuery(query);
            return callback;
        }));
        EXPECT_THAT(device.account.lastError().value_or("").toStdString(), HasSubstr(bad.error));
    }
    EXPECT_FALSE(device.signInWith(StandInAccounts::decline));
    EXPECT_FALSE(device.account.lastError());
    EXPECT_EQ(gateway.accounts.sessionCount(), 0);
    EXPECT_FALSE(device.account.isWorking());

    EXPECT_TRUE(device.signInFlow.handle(QUrl{"tolva://auth/callback?code=late"}));
    EXPECT_FALSE(device.signInFlow.handle(QUrl{"tolva://auth/other"}));
    EXPECT_FALSE(device.signInFlow.handle(QUrl{"https://auth/callback"}));
}

TEST_F(AuthTest, AStrayCallbackLeavesTheSignInWaitingForItsOwn) {
    EXPECT_TRUE(device.signInWith([&](const QUrl& page) {
        const QUrl genuine = gateway.accounts.approve(page);
        for (const QString& stray : {"tolva://auth/callback?code=guessed&state=forged", "tolva://auth/callback?code=x",
                                     "tolva://auth/callback?error=access_denied&state="})
            EXPECT_TRUE(device.signInFlow.handle(QUrl{stray}));
        return genuine;
    }));
    EXPECT_EQ(gateway.accounts.sessionCount(), 1);
}

TEST_F(AuthTest, RefusesATokenThatWouldBreakOutOfItsHeader) {
    gateway.fail("POST auth/anonymous", 200, R"({"token": "a\r\nX-Injected: 1", "userId": "u"})");
    EXPECT_EQ(await(device.auth.token({})).error().kind, Kind::decoding);
}

TEST_F(AuthTest, ASignInThatTheKeyringRefusesLastsForThisRunAndSaysSo) {
    token();
    device.secrets.isLocked = true;
    ASSERT_TRUE(device.signIn());
    EXPECT_TRUE(device.account.sessionWarning());
    device.secrets.isLocked = false;
    await(device.account.refreshIdentity({}));
    EXPECT_TRUE(device.account.isSignedIn());
}

TEST_F(AuthTest, NoticesThatTheKeyringNoLongerHoldsTheAccount) {
    ASSERT_TRUE(device.signIn());
    const QString accountToken = token();
    device.secrets.items.remove("tolva_account_refresh_token");
    await(device.account.refreshIdentity({}));
    EXPECT_FALSE(device.account.isSignedIn());
    EXPECT_NE(token(), accountToken);
}

TEST_F(AuthTest, ListsAndRevokesDevices) {
    GatewayDevice other{gateway};
    ASSERT_TRUE(other.signIn());
    ASSERT_TRUE(device.signIn());
    auto& account = device.account;
    const auto devices = account.devices();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_TRUE(devices[0].current);

    gateway.fail("DELETE auth/sessions/*", 500, "oops");
    account.revokeDevice(devices[1]);
    ASSERT_TRUE(waitUntil([&] { return account.devicesError() == "Tolva account error 500: oops"; }));
    EXPECT_EQ(account.devices().size(), 2);

    account.revokeDevice(devices[1]);
    ASSERT_TRUE(waitUntil([&] { return account.devices().size() == 1; }));
    // The revoked device finds out by itself: its token is refused, and then its renewal.
    other.account.loadDevices();
    ASSERT_TRUE(waitUntil([&] { return other.account.devicesError().has_value(); }));
    other.account.loadDevices();
    EXPECT_TRUE(waitUntil([&] { return !other.account.isSignedIn(); }));

    account.revokeDevice(devices[0]);
    EXPECT_TRUE(waitUntil([&] { return !account.isSignedIn() && !account.isWorking(); }));
}

TEST_F(AuthTest, SortsDevicesByLastUseWithUndatedOnesLast) {
    gateway.fail("GET auth/sessions", 200, R"({"sessions": [{"id": "a", "platform": "ios"}, {"id": "b"},
        {"id": "c", "platform": "web", "lastUsedAt": "2025-01-01T00:00:00Z"},
        {"id": "d", "deviceName": "Desk", "lastUsedAt": "2026-01-01T00:00:00.5Z"}]})");
    ASSERT_TRUE(device.signIn());
    QStringList names;
    for (const auto& session : device.account.devices())
        names << session.displayName();
    EXPECT_EQ(names, (QStringList{"Desk", "Browser", "iPhone", "Unknown device"}));
}

} // namespace
} // namespace tolva::test
