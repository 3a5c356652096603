// What syncing costs with a long chat history, against the stand-in gateway.

#include "bench/support/Report.h"
#include "support/ChatHistory.h"
#include "support/SyncDevice.h"

#include <gtest/gtest.h>

namespace tolva::bench {
namespace {

using namespace test;

constexpr int itemCount = 20'000;
constexpr int itemsPerConversation = 10;

/// An account with so many items.
struct Account {
    explicit Account(int items) {
        device->conversations.replaceAll(chatHistory(items / itemsPerConversation, itemsPerConversation - 1));
        firstPush = timeOf([this] { EXPECT_EQ(device.sync(), ""); });
        gateway.sync.setPageSize(2000);
    }

    Milliseconds costOfFirstPull() {
        SyncDevice fresh{gateway};
        const Milliseconds cost = cpuTimeOf([&] { EXPECT_EQ(fresh.sync(), ""); });
        EXPECT_EQ(fresh->conversations.conversations().size(), device->conversations.conversations().size());
        return cost;
    }

    StandInGateway gateway;
    SyncDevice device{gateway};
    Milliseconds firstPush{};
};

void editOneMessage(SyncDevice& device) {
    Conversation conversation = device->conversations.conversations().first();
    conversation.messages.last().content += " And one more thing.";
    device->conversations.upsert(conversation);
}

TEST(Sync, LongHistory) {
    Account small{itemCount / 4};
    Account large{itemCount};
    note("first push of 20,000 items", large.firstPush.count(), "ms");
    reportRatio("first pull of 20,000 items, per item, against one of 5,000",
                medianOf(3, [&] { return large.costOfFirstPull(); }) / 4,
                medianOf(3, [&] { return small.costOfFirstPull(); }), atMost(1.5));

    SyncDevice peer{large.gateway};
    const auto stallOfCycle = [](SyncDevice& device) {
        const StallMonitor stalls;
        EXPECT_EQ(device.sync(), "");
        return stalls.longest();
    };
    note("longest stall of a first pull of 20,000 items", stallOfCycle(peer).count(), "ms");
    EXPECT_EQ(large.device.sync(), "");
    editOneMessage(large.device);
    report("longest stall while pushing one change among 20,000 items", stallOfCycle(large.device), 50ms);
    report("longest stall while pulling one change among 20,000 items", stallOfCycle(peer), 50ms);
}

} // namespace
} // namespace tolva::bench
