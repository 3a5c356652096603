// How long the History pane holds up the main thread with 5,000 conversations and 2,000 dictations.

#include "bench/support/Report.h"
#include "chat/ConversationStore.h"
#include "dictation/DictationHistoryStore.h"
#include "settings/history/HistoryTab.h"
#include "support/ChatHistory.h"
#include "support/TestDesktop.h"
#include "ui/AppWindow.h"
#include "ui/Pickers.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolva::bench {
namespace {

constexpr int conversationCount = 5000;
constexpr int runs = 5;
constexpr auto limit = 50ms;
/// Long enough for the search that a keystroke starts to show its results.
constexpr auto settlingTime = 600ms;

Milliseconds longestStallAfter(const std::function<void()>& work) {
    const StallMonitor stalls;
    work();
    runFor(settlingTime);
    return stalls.longest();
}

Milliseconds slowestKeystroke(QLineEdit& field) {
    Milliseconds slowest{};
    for (const QChar letter : QString{"ation 47"})
        slowest = std::max(slowest, longestStallAfter([&] { field.insert(letter); }));
    return std::max(slowest, longestStallAfter([&] { field.clear(); }));
}

TEST(HistoryPane, OpeningAndSearching) {
    const QTemporaryDir folder;
    ConversationStore store{folder.path()};
    store.replaceAll(test::chatHistory(conversationCount));
    ASSERT_TRUE(store.flush());
    QList<DictationHistoryEntry> entries;
    for (const Conversation& chat : store.conversations().first(DictationHistoryStore::capacity))
        entries.append({chat.id.toString(), chat.title + '\n' + chat.messages.first().content, {}, chat.updatedAt});
    DictationHistoryStore dictations;
    dictations.replaceAll(entries);

    AppWindow window{"History", Surface::Axis::vertical};
    window.center({768, 620});
    window.present();
    test::TestDesktop::current().waitForWindow("History");
    runFor(settlingTime);

    const auto open = [&] {
        window.setViews({});
        runFor(settlingTime);
        return longestStallAfter([&] { window.add(new HistoryTab{store, dictations}); });
    };
    note("opening History for the first time, fonts and icons included", open().count(), "ms");
    report("opening History", medianOf(runs, open), limit);

    QLineEdit& search = *window.findChild<QLineEdit*>();
    report("slowest keystroke of a search of the chats", slowestKeystroke(search), limit);
    const auto showDictations = [&] { emit window.findChild<DSSegmentedControl*>()->chosen(1); };
    report("switching to the dictations", longestStallAfter(showDictations), limit);
    report("slowest keystroke of a search of the dictations", slowestKeystroke(search), limit);
}

} // namespace
} // namespace tolva::bench
