#include "gateway/ShareLinkBannerPresenter.h"
#include "gateway/TolvaRecordingClient.h"
#include "recording/upload/FileUpload.h"
#include "recording/upload/PendingUploadRetrier.h"
#include "recording/upload/RemoteHLSSink.h"
#include "screenshots/CaptureHistoryStore.h"
#include "screenshots/ScreenshotNotifier.h"
#include "support/GatewayDevice.h"
#include "support/Printers.h"
#include "support/Require.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tolva {
namespace {

using namespace test;
using State = StoredRecording::State;

constexpr auto putFile = "PUT recordings/*/files/*";
constexpr auto putFirstSegment = "PUT recordings/*/files/seg-00001.m4s";

template <class T>
QString failureOf(const Result<T>& outcome) {
    return outcome ? QString{} : outcome.error().description();
}

class UploadTest : public testing::Test {
protected:
    static void writeSegments(RecordingSink& sink, int count) {
        for (int index = 0; index <= count; ++index)
            ASSERT_TRUE(sink.write({index, "1234", 6}));
    }

    QStringList uploadedNames() const {
        QStringList names;
        for (const GatewayCall& call : gateway.calls(putFile))
            names << call.path.section('/', -1);
        return names;
    }

    StoredRecording remote() const { return gateway.uploads.recordings().last(); }

    StandInGateway gateway;
    GatewayDevice device{gateway};
    TolvaRecordingClient client{device.auth};
};

class RemoteHLSSinkTest : public UploadTest {
protected:
    void startTake(int segmentCount) {
        const Mint mint;
        mint.resolve(await(client.mint({}, {})));
        sink = std::make_shared<RemoteHLSSink>(std::make_unique<LocalHLSSink>(QDir::homePath()), client, mint);
        writeSegments(*sink, segmentCount);
    }

    QString finishTake() {
        sink->finish(12.5);
        return failureOf(await(sink->waitForCompletion({})));
    }

    std::shared_ptr<RemoteHLSSink> sink;
};

TEST_F(RemoteHLSSinkTest, RetriesWhatMayPassAndSweepsUpTheRestAtTheFinish) {
    gateway.fail("PUT recordings/*/files/init.mp4", 429);
    gateway.fail(putFirstSegment, 413);
    startTake(2);

    EXPECT_EQ(finishTake(), "");
    EXPECT_EQ(uploadedNames().join(' '), "init.mp4 init.mp4 seg-00001.m4s seg-00002.m4s seg-00001.m4s index.m3u8")
        << "No playlist may name a segment that is not there.";
    EXPECT_EQ(remote().summary, (QJsonObject{{"duration", 12.5}, {"segmentCount", 2}, {"bytes", 12}}));
}

TEST_F(RemoteHLSSinkTest, FinishesNoRecordingThatIsNotWhole) {
    startTake(0);
    EXPECT_EQ(finishTake(), "Recording upload did not complete. The local recording has been kept.");
    EXPECT_EQ(remote().state, State::failed);
    EXPECT_EQ(uploadedNames(), QStringList{"init.mp4"}) << "A player gives up on a playlist without a segment.";

    startTake(1);
    sink->fail({"The disk is full."});
    EXPECT_EQ(finishTake(), "The disk is full.");
    EXPECT_EQ(remote().state, State::failed);

    gateway.fail(putFirstSegment, 413, {}, GatewayRouter::always);
    startTake(2);
    EXPECT_EQ(finishTake(), "Could not upload 1 recording file(s). The local recording has been kept.");
    EXPECT_EQ(remote().state, State::failed);
}

TEST_F(RemoteHLSSinkTest, ALongTakeWaitsForADeadGatewayNoLongerThanAShortOne) {
    gateway.fail(putFile, 503, {}, GatewayRouter::always);
    startTake(20);

    EXPECT_EQ(finishTake(), "Could not upload 22 recording file(s). The local recording has been kept.");
    EXPECT_EQ(uploadedNames(), QStringList(FileUpload::liveAttempts + FileUpload::finalAttempts, "init.mp4"));
    EXPECT_EQ(remote().state, State::failed);
}

TEST_F(RemoteHLSSinkTest, TheSweepUploadsWhatWasSkippedWhileTheGatewayWasAway) {
    gateway.fail(putFile, 503, {}, FileUpload::liveAttempts);
    startTake(2);

    EXPECT_EQ(finishTake(), "");
    EXPECT_EQ(uploadedNames().mid(FileUpload::liveAttempts).join(' '),
              "init.mp4 seg-00001.m4s seg-00002.m4s index.m3u8");
}

TEST_F(RemoteHLSSinkTest, EachPlaylistGoesAsItWasWhenItsSegmentWasStored) {
    gateway.hold(putFirstSegment);
    startTake(1);
    requireThat("the first segment is on its way", [&] { return uploadedNames().contains("seg-00001.m4s"); });
    ASSERT_TRUE(sink->write({2, "1234", 6}));
    gateway.release();

    EXPECT_EQ(finishTake(), "");
    QStringList playlists;
    for (const GatewayCall& call : gateway.calls("PUT recordings/*/files/index.m3u8"))
        playlists << QString::fromUtf8(call.form.first().data).split('\n').filter(".m4s").join(' ');
    EXPECT_EQ(playlists, (QStringList{"seg-00001.m4s", "seg-00001.m4s seg-00002.m4s", "seg-00001.m4s seg-00002.m4s"}))
        << "A viewer must not be sent to a segment that is not there yet.";
    EXPECT_TRUE(remote().files["index.m3u8"].endsWith("#EXT-X-ENDLIST\n"));
}

TEST_F(RemoteHLSSinkTest, ALivePlaylistNamesOnlySegmentsThatHaveArrived) {
    const QString whole = "init.mp4 seg-00001.m4s seg-00002.m4s seg-00003.m4s";
    // A refusal is not tried again until the finish.
    for (const auto& [missing, status, times, playlists] :
         {std::tuple{"init.mp4", 413, 1, QStringList{whole}},
          {"seg-00001.m4s", 503, FileUpload::liveAttempts, QStringList{whole}},
          {"seg-00002.m4s", 503, FileUpload::liveAttempts, QStringList{"init.mp4 seg-00001.m4s", whole}}}) {
        gateway.fail(QString{"PUT recordings/*/files/"} + missing, status, {}, times);
        const qsizetype sent = gateway.calls("PUT recordings/*/files/index.m3u8").size();
        startTake(3);

        EXPECT_EQ(finishTake(), "") << missing;
        QStringList named;
        for (const GatewayCall& call : gateway.calls("PUT recordings/*/files/index.m3u8").mid(sent)) {
            const QStringList lines = QString::fromUtf8(call.form.first().data).split('\n');
            named << (lines.filter(".mp4").join(' ').section('"', 1, 1) + ' ' + lines.filter(".m4s").join(' '));
        }
        EXPECT_EQ(named, playlists) << "While " << missing << " was missing";
    }
}

TEST_F(RemoteHLSSinkTest, AFailureOfTheTakeIsToldRatherThanAFailedMint) {
    gateway.fail("POST recordings", 503, "busy", 2);
    startTake(1);
    EXPECT_EQ(finishTake(), "Tolva recording error 503: busy");

    startTake(1);
    sink->fail({"The disk is full."});
    EXPECT_EQ(finishTake(), "The disk is full.");
    EXPECT_TRUE(uploadedNames().isEmpty());
}

TEST_F(RemoteHLSSinkTest, UploadsNothingThatWasQueuedBeforeADiscard) {
    gateway.hold(putFile);
    startTake(3);
    requireThat("the first upload is under way", [&] { return !uploadedNames().isEmpty(); });
    sink->markDiscarded();
    gateway.heal();

    EXPECT_NE(finishTake(), "");
    EXPECT_EQ(uploadedNames(), QStringList{"init.mp4"});
    EXPECT_EQ(remote().state, State::failed);
}

TEST(RetryDelay, TriplesUpToEightSeconds) {
    for (const auto& [attempt, milliseconds] : {std::pair{1, 500}, {2, 1500}, {3, 4500}, {4, 8000}, {9, 8000}})
        EXPECT_NEAR(retryDelay(attempt).count(), milliseconds, milliseconds / 5);
}

class PendingUploadRetrierTest : public UploadTest {
protected:
    QDir keep(const QString& id, int segmentCount = 2, const std::optional<QString>& recordingID = {}) {
        const QDir folder{QDir::home().filePath(id)};
        LocalHLSSink sink{folder.path()};
        writeSegments(sink, segmentCount);
        sink.finish(0);
        store.add({id, folder.path(), 99, segmentCount, 0, QDateTime::currentDateTime(), "offline", recordingID});
        return folder;
    }

    QString retry(const QString& id) { return failureOf(await(retrier.retryPendingUpload(id).value())); }

    PendingUploadStore store;
    ShareLinkBannerPresenter banners;
    ScreenshotNotifier notifier{banners};
    CaptureHistoryStore history;
    RecordingAnnouncer announcer{notifier, history};
    PendingUploadRetrier retrier{client, store, announcer};
};

TEST_F(PendingUploadRetrierTest, UploadsOnlyTheRecordingsOwnFilesWithThePlaylistLast) {
    const QDir folder = keep("a");
    QImage poster{32, 18, QImage::Format_RGB32};
    poster.fill(Qt::red);
    for (const char* name : {"poster.jpg", "poster-og.jpg", "player.html", "diary.txt"})
        ASSERT_TRUE(poster.save(folder.filePath(name), "JPEG"));

    EXPECT_EQ(retry("a"), "");
    EXPECT_EQ(uploadedNames().join(' '),
              "init.mp4 seg-00001.m4s seg-00002.m4s meta.json poster-og.jpg poster.jpg index.m3u8");
    EXPECT_EQ(remote().summary, (QJsonObject{{"duration", 12}, {"segmentCount", 2}, {"bytes", 12}}));
    EXPECT_TRUE(store.pending().isEmpty());
    EXPECT_EQ(history.entries().first().title, "Recording a");
    EXPECT_TRUE(waitUntil([&] { return !history.thumbnail(history.entries().first()).isNull(); }));

    keep("b").remove("meta.json");
    EXPECT_EQ(retry("b"), "");
    EXPECT_EQ(remote().summary["duration"], 99);
    EXPECT_EQ(remote().summary["segmentCount"], 2);
}

TEST_F(PendingUploadRetrierTest, AFailedRetryKeepsTheEntryWithItsNewReason) {
    keep("empty", 0);
    keep("gap").remove("seg-00002.m4s");
    keep("refused");
    gateway.fail(putFirstSegment, 413);

    for (const auto& [id, reason] :
         {std::pair{"empty", "This folder is not a complete recording any more."},
          {"gap", "1 file(s) are missing from the local recording, so it cannot be uploaded."},
          {"refused", "Could not upload 1 recording file(s). The local recording has been kept."}}) {
        EXPECT_EQ(retry(id), reason);
        EXPECT_EQ(store.find(id).value().reason, reason);
        EXPECT_EQ(store.uploadOf(id), PendingUploadStore::Upload::none);
    }
    ASSERT_EQ(gateway.uploads.recordings().size(), 1);
    EXPECT_EQ(remote().state, State::failed);
}

TEST_F(PendingUploadRetrierTest, TriesEveryFileAndCountsTheOnesThatDidNotArrive) {
    keep("a", 3);
    gateway.fail(putFirstSegment, 503, {}, GatewayRouter::always);
    gateway.fail("PUT recordings/*/files/seg-00002.m4s", 413, {}, GatewayRouter::always);

    EXPECT_EQ(retry("a"), "Could not upload 2 recording file(s). The local recording has been kept.");
    EXPECT_EQ(uploadedNames().join(' '), "init.mp4 " +
                                             QStringList(FileUpload::finalAttempts, "seg-00001.m4s").join(' ') +
                                             " seg-00002.m4s seg-00003.m4s meta.json index.m3u8");
    EXPECT_EQ(remote().state, State::failed);
}

TEST_F(PendingUploadRetrierTest, OnceAFileHasUsedUpItsAttemptsEachFileBehindItGetsOneUntilOneArrives) {
    keep("a", 3);
    gateway.fail("PUT recordings/*/files/init.mp4", 503, {}, FileUpload::finalAttempts);
    gateway.fail(putFirstSegment, 503, {}, GatewayRouter::always);
    gateway.fail("PUT recordings/*/files/seg-00003.m4s", 503);

    EXPECT_EQ(retry("a"), "Could not upload 2 recording file(s). The local recording has been kept.");
    EXPECT_EQ(uploadedNames().join(' '), QStringList(FileUpload::finalAttempts, "init.mp4").join(' ') +
                                             " seg-00001.m4s seg-00002.m4s seg-00003.m4s seg-00003.m4s meta.json"
                                             " index.m3u8");
}

TEST_F(PendingUploadRetrierTest, NoRecordingIsUploadedTwice) {
    for (const char* id : {"oldest", "deleted", "retried", "newest"})
        keep(id);
    gateway.hold(putFile);
    const auto first = retrier.retryPendingUpload("retried");
    retrier.retryAllPendingUploads();
    const auto second = retrier.retryPendingUpload("retried");
    store.deleteRecording("deleted");
    gateway.heal();

    EXPECT_EQ(await(*first)->shareUrl, await(*second)->shareUrl);
    requireThat("all are uploaded", [&] { return store.pending().isEmpty(); });
    EXPECT_EQ(gateway.uploads.recordings().size(), 3);
    EXPECT_TRUE(waitUntil([] { return !QDir::home().exists("deleted"); }));
}

TEST_F(PendingUploadRetrierTest, GoesOnWithTheTakesOwnRecordingUnlessTheGatewayNoLongerHasIt) {
    constexpr auto finish = "POST recordings/*/finish";
    // What became of the take's recording: its finish may have been done after Tolva had quit.
    for (const auto& [state, isKept] : {std::pair<std::optional<State>, bool>{State::open, true},
                                        {State::finished, true},
                                        {State::failed, false},
                                        {std::nullopt, false}}) {
        const TolvaRecording own = *await(client.mint({}, {}));
        if (state == State::finished)
            ASSERT_TRUE(await(client.finish(own.id, 12, 2, 12, {})));
        if (state == State::failed)
            ASSERT_TRUE(await(client.fail(own.id, {})));
        const qsizetype recordings = gateway.uploads.recordings().size();
        keep("a", 2, state ? own.id : "gone");
        gateway.hold(finish, 1);
        const qsizetype finishes = gateway.calls(finish).size();
        const auto retry = retrier.retryPendingUpload("a").value();
        requireThat("the finish is asked for", [&] { return gateway.calls(finish).size() > finishes; });
        const QString named = store.find("a").value().recordingID.value();
        EXPECT_EQ(named == own.id, isKept) << "A quit now would leave the entry naming " << named.toStdString();
        gateway.release();

        const auto uploaded = await(retry);
        ASSERT_TRUE(uploaded) << failureOf(uploaded).toStdString();
        EXPECT_EQ(uploaded->id, named);
        EXPECT_EQ(uploaded->shareUrl == own.shareUrl, isKept);
        EXPECT_EQ(gateway.uploads.recordings().size(), recordings + !isKept) << "One take is one recording.";
        const QList<StoredRecording> held = gateway.uploads.recordings();
        const auto finished = std::ranges::find(held, named, &StoredRecording::id);
        EXPECT_EQ(finished->state, State::finished);
        EXPECT_EQ(finished->summary["segmentCount"], 2);
    }
}

TEST_F(PendingUploadRetrierTest, LeavesATakeWhoseOwnUploadRunsToItAndDoesNotCountItAsFailed) {
    keep("older");
    keep("stopped");
    store.setUpload("stopped", PendingUploadStore::Upload::take);
    EXPECT_EQ(store.failedCount(), 1);
    EXPECT_FALSE(retrier.retryPendingUpload("stopped"));

    gateway.hold(putFile);
    retrier.retryAllPendingUploads();
    requireThat("the other is retried", [&] { return !uploadedNames().isEmpty(); });
    EXPECT_EQ(store.failedCount(), 1) << "A retry is of one that failed.";
    gateway.heal();
    requireThat("the other is uploaded", [&] { return !store.find("older"); });
    EXPECT_EQ(gateway.uploads.recordings().size(), 1);
    EXPECT_TRUE(store.find("stopped"));
    EXPECT_EQ(store.failedCount(), 0);

    // The take's upload was cut short by a quit.
    EXPECT_EQ(PendingUploadStore{}.failedCount(), 1);
    store.setUpload("stopped", PendingUploadStore::Upload::none);
    EXPECT_EQ(store.failedCount(), 1);
}

TEST(PendingUploadStoreTest, KeepsEntriesWhoseFolderMayStillBeThereAndSetsAsideWhatItCannotRead) {
    const PendingRecordingUpload kept{"a",   QDir::homePath(), 1.5, 2, 3, QDateTime::fromSecsSinceEpoch(1'800'000'000),
                                      "why", "recording-7"};
    const PendingRecordingUpload unmounted{
        "b", QDir::home().filePath("Share/Tolva Recordings/b"), 1, 1, 1, kept.createdAt, "why"};
    {
        PendingUploadStore store;
        store.add({"a", QDir::homePath(), 9, 9, 9, kept.createdAt, "earlier"});
        store.add({"gone", QDir::home().filePath("gone"), 1, 1, 1, kept.createdAt, "why"});
        store.add(unmounted);
        store.add(kept);
    }
    PendingUploadStore store;
    EXPECT_EQ(store.pending(), (QList{kept, unmounted})) << "Its share is not mounted yet.";
    ASSERT_TRUE(QDir::home().mkpath("Share/Tolva Recordings"));
    store.pruneMissing();
    EXPECT_EQ(store.pending(), QList{kept});
    EXPECT_EQ(PendingUploadStore{}.pending(), QList{kept});

    UserDefaults& defaults = UserDefaults::standard();
    defaults.setValue("recordings.pendingUploads", QJsonArray{QJsonObject{{"id", "a"}}});
    EXPECT_TRUE(PendingUploadStore{}.pending().isEmpty());
    EXPECT_EQ(defaults.keys().filter("recordings.pendingUploads.corrupted-").size(), 1);
}

} // namespace
} // namespace tolva
