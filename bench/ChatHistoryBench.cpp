// What a history of 5,000 conversations of 10 messages costs, against none.

#include "bench/support/Report.h"
#include "chat/ConversationStore.h"
#include "core/Files.h"
#include "support/ChatHistory.h"
#include "support/DesktopTest.h"

#include <QTemporaryDir>

namespace tolva::bench {
namespace {

using namespace test;

constexpr int conversationCount = 5000;
constexpr int launches = 5;
constexpr auto settlingTime = 3s;
constexpr double bytesPerMiB = 1 << 20;

class ChatHistory : public DesktopTest {
protected:
    Milliseconds timeToTrayIcon() {
        requireThat("the tray is empty", [this] { return desktop().screen().trayIcons().isEmpty(); });
        RunningTolva tolva{desktop(), {.waitUntilStarted = false}};
        const auto time = timeUntil([this] { return !desktop().screen().trayIcons().isEmpty(); }, tolva.startTime());
        tolva.waitForLog("Tolva started");
        return time;
    }

    /// The files stay for later launches.
    double idleMemory(const QMap<QString, QByteArray>& files) {
        const RunningTolva tolva{desktop(), {.files = files}};
        runFor(settlingTime);
        return residentMiB(tolva.pid());
    }

    const QByteArray file = conversationsFile(chatHistory(conversationCount));
};

TEST_F(ChatHistory, Launch) {
    const double memoryWithout = idleMemory({});
    const Milliseconds timeWithout = medianOf(launches, [this] { return timeToTrayIcon(); });
    const double memory = idleMemory({{"conversations.json", file}});
    const Milliseconds time = medianOf(launches, [this] { return timeToTrayIcon(); });

    note("conversations.json of a long history", static_cast<double>(file.size()) / bytesPerMiB, "MiB");
    note("what it adds to the launch", (time - timeWithout).count(), "ms");
    note("what it adds to the resident memory", memory - memoryWithout, "MiB");
}

TEST_F(ChatHistory, Store) {
    const QTemporaryDir emptyFolder, folder;
    ASSERT_TRUE(Files::writeAtomically(folder.filePath("conversations.json"), file));
    ConversationStore empty{emptyFolder.path()};
    ConversationStore store{folder.path()};
    note("reading a long history, off the main thread", timeOf([&] { await(store.loaded({})); }).count(), "ms");

    Conversation streaming = chatHistory(1).first();
    const auto costOfFlush = [&](ConversationStore& target) {
        return cpuTimePerCall([&] {
            streaming.updatedAt = streaming.updatedAt.addMSecs(40);
            target.upsert(streaming);
        });
    };
    reportRatio("updating one conversation, against an empty history", costOfFlush(store), costOfFlush(empty),
                atMost(1.5));

    const StallMonitor stalls;
    const auto costOfSave = [&] {
        store.upsert(streaming);
        return cpuTimeOf([&] { EXPECT_TRUE(await(store.save({}))); }).count();
    };
    note("processor time of the first save of a long history", costOfSave(), "ms");
    note("processor time of each later one", medianOf(3, costOfSave), "ms");
    report("longest stall while saving it", stalls.longest(), 50ms);
}

} // namespace
} // namespace tolva::bench
