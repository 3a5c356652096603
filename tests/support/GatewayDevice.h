#pragma once

// Only a header, because only the test programs that link the gateway layer can use it.

#include "gateway/TolvaAccountModel.h"
#include "gateway/TolvaGatewayEnvironment.h"
#include "support/StandInGateway.h"
#include "support/Wait.h"

#include <QTemporaryDir>

namespace tolva::test {

/// A keyring of one device's own.
class MemorySecrets final : public SecretStore {
public:
    QMap<QString, QByteArray> items;
    bool isLocked = false;

    Task<Result<std::optional<QByteArray>>> read(QString item, std::stop_token) override {
        if (isLocked)
            co_return locked();
        co_return items.contains(item) ? std::optional{items.value(item)} : std::nullopt;
    }

    Task<Result<>> write(QByteArray data, QString item, std::stop_token) override {
        if (isLocked)
            co_return locked();
        items.insert(item, data);
        co_return {};
    }

    Task<Result<>> remove(QString item, std::stop_token) override {
        if (isLocked)
            co_return locked();
        items.remove(item);
        co_return {};
    }

    Task<bool> isPersistent(std::stop_token) override { co_return true; }

private:
    static Error locked() { return {"The keyring is locked."}; }
};

/// One installation's side of the gateway, with its own defaults and keyring. A test can have several.
struct GatewayDevice {
    explicit GatewayDevice(StandInGateway& standIn) : gateway(standIn) {
        customGatewayURL.set(gateway.baseURL(), defaults);
        customPanelURL.set(gateway.panelURL(), defaults);
    }

    /// Signs in through the stand-in's web panel; `respond` turns the page into the callback.
    TolvaAccountModel::SignInOutcome signInWith(const std::function<QUrl(const QUrl&)>& respond) {
        openedPage.clear();
        const auto outcome = account.signIn();
        if (waitUntil([&] { return !openedPage.isEmpty() || outcome.isResolved(); }) && !outcome.isResolved())
            signInFlow.handle(respond(openedPage));
        return await(outcome);
    }

    TolvaAccountModel::SignInOutcome signIn(const QString& email = StandInAccounts::defaultEmail) {
        return signInWith([&](const QUrl& page) { return gateway.accounts.approve(page, email); });
    }

    void signOut() {
        account.signOut();
        if (!waitUntil([this] { return !account.isWorking(); }))
            throw std::runtime_error{"The sign-out never finished."};
    }

    StandInGateway& gateway;
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath("defaults.json")};
    MemorySecrets secrets;
    HTTPClient http;
    QUrl openedPage;
    TolvaSignInFlow signInFlow{[this](const QUrl& page) {
        openedPage = page;
        return true;
    }};
    TolvaAuthStore auth{{http, defaults}, secrets};
    TolvaAccountModel account{auth, signInFlow};
};

} // namespace tolva::test
