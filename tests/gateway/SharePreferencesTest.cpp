#include "gateway/SharePreferencesModel.h"
#include "support/GatewayDevice.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

using Prefs = TolvaSharePreferences;

class SharePreferencesTest : public testing::Test {
protected:
    void relaunch() { model.emplace(client, device.defaults); }
    qsizetype saves() const { return gateway.calls("PATCH share-preferences").size(); }
    bool gatewayComesToHold(const Prefs& prefs) {
        return waitUntil([&] { return *await(client.fetch({})) == prefs; });
    }

    const Prefs dark{.theme = Prefs::Theme::dark, .expiresAfterSeconds = Prefs::oneDay};

    StandInGateway gateway;
    GatewayDevice device{gateway};
    TolvaSharePreferencesClient client{device.auth};
    std::optional<SharePreferencesModel> model{std::in_place, client, device.defaults};
};

TEST_F(SharePreferencesTest, LoadsAndKeepsTheLastKnownValues) {
    ASSERT_TRUE(await(client.update(dark, {})));
    const auto first = model->load();
    EXPECT_TRUE(model->isLoading());
    await(first);
    EXPECT_EQ(model->prefs(), dark);
    model->load();
    EXPECT_FALSE(model->isLoading());

    relaunch();
    gateway.goOffline();
    await(model->load());
    EXPECT_EQ(model->prefs(), dark);
    EXPECT_EQ(model->errorMessage(), "Couldn't load sharing settings. Showing the last known values.");
}

TEST_F(SharePreferencesTest, SavesQuickEditsTogetherAndCanClearTheExpiry) {
    model->edit({.showFileName = false});
    model->edit(dark);
    EXPECT_TRUE(gatewayComesToHold(dark));
    EXPECT_EQ(saves(), 1);
    model->edit({});
    EXPECT_TRUE(gatewayComesToHold({}));
}

TEST_F(SharePreferencesTest, AFailedSaveOutlivesALoadAndARelaunchAndIsSentAgain) {
    gateway.fail("PATCH share-preferences", 500);
    model->edit(dark);
    ASSERT_TRUE(waitUntil([&] { return model->errorMessage().has_value(); }));

    relaunch();
    await(model->load());
    EXPECT_EQ(model->prefs(), dark);
    EXPECT_TRUE(gatewayComesToHold(dark));
}

TEST_F(SharePreferencesTest, TheAnswerToAnOlderSaveDoesNotUndoANewerEdit) {
    gateway.hold("PATCH share-preferences");
    model->edit(dark);
    ASSERT_TRUE(waitUntil([&] { return saves() == 1; }));
    const Prefs newer{.hidePoweredBy = true};
    model->edit(newer);
    gateway.release();
    EXPECT_TRUE(gatewayComesToHold(newer));
    EXPECT_EQ(model->prefs(), newer);
}

} // namespace
} // namespace tolva::test
