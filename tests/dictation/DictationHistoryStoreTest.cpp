#include "dictation/DictationHistoryStore.h"

#include "dictation/DictationSettings.h"

#include <gmock/gmock.h>

namespace tolva::test {
namespace {

TEST(DictationHistoryStore, KeepsTrimmedTranscriptsAcrossLaunchesWhileSwitchedOn) {
    DictationHistoryStore history;
    history.add(" first\n", DictationOutcome::inserted);
    history.add(" \t\n", DictationOutcome::inserted);
    history.add("second line  \u2028third", DictationOutcome::copiedInstead);
    DictationSettings::historyEnabled.set(false);
    history.add("unwanted", DictationOutcome::copied);

    const DictationHistoryStore relaunched;
    EXPECT_FALSE(relaunched.didFallBack());
    ASSERT_EQ(relaunched.entries(), history.entries());
    ASSERT_EQ(history.entries().size(), 2);
    EXPECT_EQ(history.entries()[0].preview(), "second line");
    EXPECT_EQ(history.entries()[1].text, "first");
}

TEST(DictationHistoryStore, KeepsTheNewestTwoThousandInAStableOrder) {
    QList<DictationHistoryEntry> entries;
    for (int i = 0; i < 2500; ++i)
        entries.append({.id = QString::number(i), .createdAt = QDateTime::fromSecsSinceEpoch(i / 2, Qt::UTC)});
    DictationHistoryStore history;
    history.replaceAll(entries);
    EXPECT_EQ(history.entries()[0].id, "2498");
    EXPECT_EQ(history.entries()[1].id, "2499");
    EXPECT_EQ(history.entries().last().id, "501");

    history.add("newest", DictationOutcome::copied);
    EXPECT_EQ(history.entries().size(), 2000);
    EXPECT_EQ(history.entries().last().id, "500");
}

TEST(DictationHistoryStore, SetsAnUnreadableListAsideInsteadOfOverwritingIt) {
    auto& defaults = UserDefaults::standard();
    const QJsonArray stored{QJsonObject{{"id", "1"}, {"text", "precious"}, {"outcome", "pasted"}, {"createdAt", 1}}};
    defaults.setValue("dictationHistory.entries", stored);

    DictationHistoryStore history;
    EXPECT_TRUE(history.didFallBack());
    history.add("new", DictationOutcome::copied);
    const QStringList backups = defaults.keys().filter("dictationHistory.entries.corrupted-");
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(defaults.value(backups.first()), stored);
}

} // namespace
} // namespace tolva::test
