#include "screenshots/CaptureHistoryStore.h"

#include "core/Files.h"
#include "core/Paths.h"
#include "core/UserDefaults.h"
#include "support/Wait.h"

namespace tolva::test {
namespace {

QStringList thumbnailFiles() {
    return QDir(Paths::dataDirectory() + "/History").entryList(QDir::Files);
}

TEST(CaptureHistoryStore, KeepsTheNewestEightWithTheirThumbnailsUntilCleared) {
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int number = 1; number <= 9; ++number)
        CaptureHistoryStore().add(CaptureHistoryKind::screenshot, QString::number(number), "https://a.test", {},
                                  picture);
    CaptureHistoryStore().add(CaptureHistoryKind::recording, "10", "https://a.test/r", "/videos/r");

    CaptureHistoryStore store;
    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries.first().kind, CaptureHistoryKind::recording);
    EXPECT_EQ(entries.first().localPath, "/videos/r");
    EXPECT_TRUE(store.thumbnail(entries.first()).isNull());
    EXPECT_EQ(entries.last().title, "3");
    EXPECT_TRUE(store.thumbnail(entries.last()).isNull()) << "read on the main thread";
    EXPECT_TRUE(waitUntil([&] { return store.thumbnail(entries.last()).size() == QSize(88, 44); }));
    EXPECT_EQ(thumbnailFiles().size(), 7);

    store.clearAll();
    EXPECT_TRUE(store.entries().isEmpty());
    EXPECT_TRUE(thumbnailFiles().isEmpty());
}

TEST(CaptureHistoryStore, DeletesNothingOutsideItsFolder) {
    const QString prompts = Paths::dataDirectory() + "/prompts.json";
    ASSERT_TRUE(Files::writeAtomically(prompts, "{}"));
    ASSERT_TRUE(Files::makeDirectory(Paths::dataDirectory() + "/History"));
    const CaptureHistoryEntry entry{.createdAt = QDateTime::currentDateTime(), .thumbnailFile = "../prompts.json"};
    UserDefaults::standard().setValue("captureHistory.entries", QJsonArray{entry.toJson()});

    CaptureHistoryStore store;
    EXPECT_EQ(store.entries().size(), 1);
    store.clearAll();
    EXPECT_TRUE(QFile::exists(prompts));
}

} // namespace
} // namespace tolva::test
