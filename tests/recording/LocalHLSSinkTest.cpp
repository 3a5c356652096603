#include "recording/LocalHLSSink.h"
#include "core/Files.h"
#include "core/Json.h"
#include "recording/RecordingFolder.h"

#include <QDir>
#include <gmock/gmock.h>

namespace tolva {
namespace {

QByteArray contentsOf(const QString& name) {
    return *Files::read(QDir::home().filePath(name));
}

TEST(RecordingFolder, NeverReusesTheFolderOfAnEarlierTake) {
    const QDateTime start{{2026, 12, 13}, {9, 14, 50}};
    const QString root = RecordingFolder::recordingsRoot();
    for (const char* name : {"2026-12-13-091450", "2026-12-13-091450-2", "2026-12-13-091450-3"}) {
        const auto folder = RecordingFolder::create(root, start);
        ASSERT_TRUE(folder);
        EXPECT_EQ(*folder, QDir::homePath() + "/Videos/Tolva Recordings/" + name);
        EXPECT_TRUE(QFile::exists(*folder + "/player.html"));
    }
    EXPECT_FALSE(RecordingFolder::create("/dev/null", start));
}

TEST(LocalHLSSink, WritesAPlaylistAfterEachSegmentAndASummaryAtTheEnd) {
    LocalHLSSink sink{QDir::homePath()};
    ASSERT_TRUE(sink.write({0, QByteArray(1024 * 1024 - 3, 'i')}));
    EXPECT_TRUE(contentsOf("index.m3u8").contains("TARGETDURATION:1\n"));
    ASSERT_TRUE(sink.write({1, "a", 6.006}));
    ASSERT_TRUE(sink.write({123456, "bc", 1.994}));
    QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:7\n#EXT-X-TARGETDURATION:7\n#EXT-X-MEDIA-SEQUENCE:0\n"
                          "#EXT-X-PLAYLIST-TYPE:EVENT\n#EXT-X-INDEPENDENT-SEGMENTS\n#EXT-X-MAP:URI=\"init.mp4\"\n"
                          "#EXTINF:6.00600,\nseg-00001.m4s\n#EXTINF:1.99400,\nseg-123456.m4s\n";
    EXPECT_EQ(contentsOf("index.m3u8"), playlist);
    EXPECT_EQ(contentsOf("seg-123456.m4s"), "bc");

    sink.finish(0);
    EXPECT_EQ(contentsOf("index.m3u8"), playlist.replace("EVENT", "VOD") + "#EXT-X-ENDLIST\n");
    EXPECT_EQ(jsonText(*parseJson(contentsOf("meta.json"))),
              R"({"bytes":1048576,"duration":8,"effectiveBitrate":1048576,"megabytesPerMinute":7.5,"segmentCount":2})");
    EXPECT_EQ(sink.currentStats(), (LocalHLSSink::Stats{2, 1024 * 1024, 8, true}));
}

TEST(LocalHLSSink, CountsNothingThatItCouldNotStoreAndKeepsTheFirstFailure) {
    LocalHLSSink sink{QDir::homePath()};
    QDir::home().mkdir("seg-00001.m4s");
    const Result<> written = sink.write({1, "a", 6});
    ASSERT_FALSE(written);
    sink.fail({"Later"});
    EXPECT_EQ(sink.currentFailure(), written.error());
    EXPECT_EQ(sink.currentStats(), LocalHLSSink::Stats{});
}

} // namespace
} // namespace tolva
