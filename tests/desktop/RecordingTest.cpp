#include "core/Files.h"
#include "support/DesktopTest.h"
#include "support/MediaFile.h"
#include "support/OtherWindow.h"
#include "support/StandInGateway.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>

namespace tolva::test {
namespace {

using State = StoredRecording::State;

constexpr auto hotkey = "super+shift+3";
constexpr auto stopButton = "Stop — *";
constexpr auto putFile = "PUT recordings/*/files/*";
constexpr auto finishRecording = "POST recordings/*/finish";
/// So near the edge of the screen that the control bar lies inside it.
constexpr QRect region{10, 200, 640, 480};
const QColor green{20, 180, 60};
const QColor blue{30, 60, 220};

class RecordingTest : public DesktopTest {
protected:
    RunningTolva& launchWith(const QJsonObject& defaults = {}) {
        backdrop.emplace(desktop().environment().value("DISPLAY"), QRect{0, 100, 900, 700}, green);
        auto environment = gateway.environment();
        environment["TOLVA_CAMERA"] = "lavfi:color=red,realtime";
        return launch({.defaults = defaults, .environment = environment});
    }

    void selectRegion(RunningTolva& tolva) {
        requireThat("the selector covers the screen", [&] {
            const QList<WindowInfo> windows = tolva.windows();
            return !windows.isEmpty() && windows.last().geometry == desktop().screen().geometry();
        });
        desktop().drag(region.topLeft(), region.topLeft() + QPoint{region.width(), region.height()});
    }

    void waitForCapture(RunningTolva& tolva) { tolva.waitForLog("Recording 640x480", ++m_takeCount); }

    void startRecording(RunningTolva& tolva) {
        desktop().press(hotkey);
        selectRegion(tolva);
        waitForCapture(tolva);
    }

    /// The bar's other controls appear under the pointer.
    static void clickInBar(RunningTolva& tolva, const QString& name) {
        tolva.hover(stopButton);
        requireThat("the bar has grown", [&] {
            return std::ranges::any_of(tolva.windows(), [](const WindowInfo& window) {
                return window.title.startsWith("Recording controls") && window.geometry.height() >= 296;
            });
        });
        tolva.click(name);
    }

    StoredRecording waitForRemote(qsizetype index, State state) {
        requireThat("the gateway's recording is in that state",
                    [&] { return gateway.uploads.recordings().value(index).state == state; });
        return gateway.uploads.recordings().value(index);
    }

    void waitForSegments(qsizetype count) {
        const QString name = QString::asprintf("seg-%05d.m4s", int(count));
        requireThat(name + " has arrived", [&] { return gateway.uploads.recordings().value(0).files.contains(name); });
    }

    MediaFile received(const StoredRecording& recording) {
        const QString folder = desktop().home() + "/received/" + recording.id + '/';
        for (const auto& [name, data] : recording.files.asKeyValueRange())
            EXPECT_TRUE(Files::writeAtomically(folder + name, data));
        return MediaFile{folder + "index.m3u8"};
    }

    QString root() { return desktop().home() + "/Videos/Tolva Recordings"; }
    QFileInfoList folders() { return QDir{root()}.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot); }
    MediaFile onDisk() { return MediaFile{folders().value(0).filePath() + "/index.m3u8"}; }
    static QJsonArray pending(RunningTolva& tolva) { return tolva.defaults()["recordings.pendingUploads"].toArray(); }

    QStringList trayItems(RunningTolva& tolva) {
        QStringList names;
        for (const Control& item : tolva.openTrayMenu())
            names << item.name;
        desktop().press("Escape");
        return names;
    }

    void waitForClipboard(const QString& text) {
        requireThat("the clipboard holds '" + text + "'", [&] { return desktop().clipboardText() == text; });
    }

    StandInGateway gateway;
    std::optional<OtherWindow> backdrop;

private:
    int m_takeCount = 0;
};

TEST_F(RecordingTest, UploadsWhileItRunsAndTheGatewayGetsWhatWasOnScreenAndSaid) {
    auto& tolva = launchWith();
    tolva.chooseFromTray("Record Screen");
    selectRegion(tolva);
    waitForCapture(tolva);
    writeTone(desktop().home() + "/tone.wav", 660, 1);
    desktop().playIntoMicrophone(desktop().home() + "/tone.wav");
    backdrop->setColor(blue);

    waitForSegments(1);
    const QString link = gateway.uploads.recordings().first().shareUrl;
    EXPECT_EQ(desktop().clipboardText(), link);
    desktop().setClipboardText("mine");
    tolva.chooseFromTray("Stop Recording");

    const StoredRecording recording = waitForRemote(0, State::finished);
    waitForClipboard(link);
    tolva.waitForLog("Recording ready");
    tolva.waitUntilGone("Recording preview");
    EXPECT_TRUE(waitUntil([&] { return tolva.defaults()["captureHistory.entries"][0]["link"] == link; }));

    const MediaFile video = received(recording);
    EXPECT_EQ(video.warnings(), "");
    EXPECT_NEAR(video.duration(), recording.summary["duration"].toDouble(), 0.01);
    EXPECT_NEAR(video.pitch(), 660, 15);
    EXPECT_TRUE(looksLike(video.frameColors().first(), green));
    EXPECT_TRUE(looksLike(video.frameColors().last(), blue));
    EXPECT_EQ(QImage::fromData(recording.files["poster.jpg"]).size(), region.size());
    EXPECT_TRUE(recording.files["index.m3u8"].endsWith("#EXT-X-ENDLIST\n"));
}

TEST_F(RecordingTest, TheSystemsSoundLeavesOutTheStartCue) {
    auto& tolva = launchWith({{"recordingAudioSource", "system"}});
    startRecording(tolva);
    tolva.waitForText("0:01");
    const QString tone = desktop().home() + "/tone.wav";
    writeTone(tone, 440, 1);
    desktop().run({"paplay", "--latency-msec=100", tone});
    desktop().press(hotkey);

    const MediaFile video = received(waitForRemote(0, State::finished));
    EXPECT_EQ(video.warnings(), "");
    EXPECT_NEAR(video.pitch(), 440, 15);
    const QList<double> onsets = video.soundOnsets();
    ASSERT_EQ(onsets.size(), 1) << "It sets in at " << onsets.value(0) << " s.";
    EXPECT_GT(onsets.first(), 0.9);
}

class RecordingPictureTest : public RecordingTest, public testing::WithParamInterface<bool> {};

TEST_P(RecordingPictureTest, HasTheCameraButNeitherTheBarNorAPause) {
    startDesktop({.compositor = GetParam()});
    auto& tolva = launchWith({{"recordingCodec", GetParam() ? "h264" : "hevc"}, {"recordingAudioSource", "none"}});
    const QPoint bubble{108 + 40, 372}, bar{42, 190};
    const auto waitForPixel = [&](QPoint point, QColor color) {
        requireThat("the screen shows the colour",
                    [&] { return looksLike(desktop().screen().pixel(region.topLeft() + point), color); });
    };
    startRecording(tolva);
    clickInBar(tolva, "Pause");
    tolva.waitFor("Resume");
    backdrop->setColor(blue);
    tolva.click("Show your camera in the recording");
    waitForPixel(bubble, Qt::red);
    backdrop->setColor(green);
    tolva.click("Resume");
    waitForSegments(1);
    EXPECT_FALSE(looksLike(desktop().screen().pixel(region.topLeft() + bar), green));
    tolva.click(stopButton);

    const MediaFile video = received(waitForRemote(0, State::finished));
    waitForPixel(bubble, green);
    EXPECT_EQ(video.warnings(), "");
    EXPECT_EQ(video.stream("video")["codec_name"], GetParam() ? "h264" : "hevc");
    const QImage frame = video.frameAt(5.9);
    EXPECT_TRUE(looksLike(frame.pixelColor(bubble), Qt::red));
    EXPECT_TRUE(looksLike(frame.pixelColor(bar), green));
    EXPECT_TRUE(looksLike(frame.pixelColor(185, 295), green)) << "The corner of the bubble's window shows.";
    EXPECT_TRUE(std::ranges::none_of(video.frameColors(), [](QColor color) { return color.blue() > color.green(); }));
}

TEST_P(RecordingPictureTest, HasTheCurtainThatHidesTheDesktopIcons) {
    startDesktop({.compositor = GetParam()});
    const QColor wallpaper = desktop().screen().pixel(region.center());
    const auto showsWallpaper = [&] { return desktop().screen().pixel(region.center()) == wallpaper; };
    Editor icons{desktop(), EditorKind::xterm};
    desktop().turnIntoDesktopIcons(icons.window());
    desktop().run({"xdotool", "windowmove", QString::number(icons.window().id), "200", "300"});
    requireThat("the icons are in the region", [&] { return !showsWallpaper(); });
    auto& tolva = launchWith();
    backdrop.reset();

    startRecording(tolva);
    tolva.chooseFromTray("Hide Desktop Icons");
    requireThat("the icons are hidden", showsWallpaper);
    waitForSegments(1);
    desktop().press(hotkey);

    const MediaFile video = received(waitForRemote(0, State::finished));
    const QPoint middle = region.center() - region.topLeft();
    EXPECT_FALSE(looksLike(video.frameAt(0).pixelColor(middle), wallpaper));
    EXPECT_TRUE(looksLike(video.lastFrame().pixelColor(middle), wallpaper));
}

INSTANTIATE_TEST_SUITE_P(Compositor, RecordingPictureTest, testing::Bool());

TEST_F(RecordingTest, AStoppedTakeIsUploadingRatherThanFailedUntilItsUploadEnds) {
    auto& tolva = launchWith();
    startRecording(tolva);
    waitForSegments(1);
    gateway.hold(finishRecording);
    desktop().press(hotkey);
    requireThat("the finish is asked for", [&] { return !gateway.calls(finishRecording).isEmpty(); });

    const QStringList uploading = trayItems(tolva);
    EXPECT_EQ(uploading.filter(QRegularExpression{"^Recording · 0:0[0-9] — uploading…$"}).size(), 1)
        << uploading.join('\n').toStdString();
    EXPECT_TRUE(uploading.filter("didn’t upload").isEmpty());
    gateway.release();
    tolva.waitForLog("Recording ready");
    EXPECT_TRUE(trayItems(tolva).filter("Recording · ").isEmpty());
}

TEST_F(RecordingTest, StartingOverAndDiscardingLeaveNothingBehind) {
    auto& tolva = launchWith();
    startRecording(tolva);
    clickInBar(tolva, "Start over — *");
    waitForCapture(tolva);
    waitForRemote(0, State::failed);
    requireThat("there is a second recording", [&] { return gateway.uploads.recordings().size() == 2; });
    waitForClipboard(gateway.uploads.recordings().last().shareUrl);
    EXPECT_EQ(folders().size(), 1);

    clickInBar(tolva, "Discard this recording");
    tolva.click("Discard", "push button");
    waitForRemote(1, State::failed);
    waitForClipboard("");
    EXPECT_TRUE(waitUntil([&] { return folders().isEmpty() && !desktop().screen().window("Record"); }));
    EXPECT_TRUE(waitUntil([&] { return pending(tolva).isEmpty(); }));
}

TEST_F(RecordingTest, WithoutAGatewayTheTakeIsKeptAndTheMenuRetriesItAfterARestart) {
    gateway.goOffline();
    auto& tolva = launchWith();
    startRecording(tolva);
    tolva.waitForText("0:01");
    desktop().press(hotkey);
    tolva.waitForText("Upload failed");
    EXPECT_EQ(onDisk().warnings(), "");

    gateway.goOnline();
    tolva.restart();
    tolva.chooseFromTray({"Recording · *", "Try Again"});
    const StoredRecording recording = waitForRemote(0, State::finished);
    waitForClipboard(recording.shareUrl);
    EXPECT_TRUE(looksLike(received(recording).frameColors().last(), green));
    EXPECT_TRUE(waitUntil([&] { return pending(tolva).isEmpty(); }));
}

TEST_F(RecordingTest, AGatewayThatFailsHalfWayTakesTheLinkBackAndTheCardRetries) {
    auto& tolva = launchWith();
    startRecording(tolva);
    waitForSegments(1);
    gateway.fail(putFile, 413, "too large", GatewayRouter::always);
    desktop().press(hotkey);
    tolva.waitForText("Upload failed");
    waitForRemote(0, State::failed);
    EXPECT_EQ(desktop().clipboardText(), "");
    EXPECT_TRUE(trayItems(tolva).contains("1 recording didn’t upload"));

    gateway.heal();
    tolva.click("Try again");
    const StoredRecording recording = waitForRemote(1, State::finished);
    EXPECT_EQ(received(recording).warnings(), "");
    tolva.click("Open");
    EXPECT_TRUE(waitUntil([&] { return desktop().openedLinks().contains(QUrl{recording.shareUrl}); }));
    tolva.click("Delete Recording");
    EXPECT_TRUE(waitUntil([&] { return folders().isEmpty(); }));
}

TEST_F(RecordingTest, ASegmentThatCannotBeWrittenEndsTheTakeAndKeepsTheRest) {
    auto& tolva = launchWith();
    startRecording(tolva);
    ASSERT_TRUE(QDir{folders().first().filePath()}.mkdir("seg-00002.m4s"));

    tolva.waitForText("Upload failed");
    tolva.waitUntilGone(stopButton);
    // Listed as uploading when the take ends, then with why its upload failed.
    EXPECT_TRUE(waitUntil([&] {
        const QJsonArray listed = pending(tolva);
        return listed.size() == 1 && tolva.shows(listed[0].toObject()["reason"].toString());
    }));
    EXPECT_EQ(onDisk().warnings(), "");
}

TEST_F(RecordingTest, AMicrophoneUnpluggedHalfWayLeavesTheRestWithoutSoundAndTheUploadWhole) {
    const QString headset =
        desktop().run({"pactl", "load-module", "module-null-source", "source_name=headset"}).trimmed();
    auto& tolva = launchWith({{"selectedInputDeviceID", "headset"}});
    startRecording(tolva);
    waitForSegments(1);
    const QString link = gateway.uploads.recordings().first().shareUrl;
    desktop().run({"pactl", "unload-module", headset});
    tolva.waitForLog("Sound lost");
    waitForSegments(2);
    tolva.chooseFromTray("Stop Recording");

    const StoredRecording recording = waitForRemote(0, State::finished);
    tolva.waitForLog("Recording ready");
    EXPECT_EQ(desktop().clipboardText(), link);
    // Settings are written beside the main thread, so the file may lag the log line by a moment.
    EXPECT_TRUE(waitUntil([&] { return pending(tolva).isEmpty(); }));
    EXPECT_EQ(received(recording).warnings(), "");
}

TEST_F(RecordingTest, AFailedStartSaysWhyAndTakesItsLinkBack) {
    auto& tolva = launchWith();
    ASSERT_TRUE(Files::writeAtomically(root(), "a file in the folder's place"));
    desktop().press(hotkey);
    selectRegion(tolva);

    tolva.waitForText("Couldn’t start the recording");
    waitForRemote(0, State::failed);
    EXPECT_EQ(desktop().clipboardText(), "");

    tolva.click("OK");
    QFile::remove(root());
    startRecording(tolva);
}

TEST_F(RecordingTest, QuittingDuringATakeFinishesIt) {
    auto& tolva = launchWith();
    startRecording(tolva);
    waitForSegments(1);
    auto& next = launchWith(); // It asks the running one to quit.
    EXPECT_EQ(tolva.waitForExit(), 0);

    const StoredRecording recording = waitForRemote(0, State::finished);
    EXPECT_TRUE(recording.files["index.m3u8"].endsWith("#EXT-X-ENDLIST\n"));
    EXPECT_EQ(received(recording).warnings(), "");
    EXPECT_TRUE(pending(next).isEmpty());
}

/// What the take is doing when Tolva is told to go.
enum class Moment { recording, uploading, finishing };

class QuitDuringUploadTest : public RecordingTest, public testing::WithParamInterface<Moment> {};

TEST_P(QuitDuringUploadTest, LeavesAWholeFolderWhoseRetryGoesOnWithTheSameRecording) {
    auto& tolva = launchWith();
    startRecording(tolva);
    waitForSegments(1);
    const QString link = gateway.uploads.recordings().first().shareUrl;
    gateway.hold(GetParam() == Moment::finishing ? finishRecording : putFile);
    if (GetParam() != Moment::recording) {
        desktop().press(hotkey);
        tolva.waitForLog("Kept ");
    }
    if (GetParam() == Moment::finishing)
        requireThat("the finish is asked for", [&] { return !gateway.calls(finishRecording).isEmpty(); });
    EXPECT_EQ(tolva.quit(), 0);
    gateway.heal(); // What was held is done after Tolva has gone.

    const QString playlist = "~/Videos/Tolva Recordings/" + folders().value(0).fileName() + "/index.m3u8";
    EXPECT_TRUE(tolva.file(playlist).endsWith("#EXT-X-ENDLIST\n"));
    EXPECT_EQ(onDisk().warnings(), "");
    ASSERT_EQ(pending(tolva).size(), 1);
    tolva.restart();
    EXPECT_TRUE(trayItems(tolva).contains("1 recording didn’t upload"));
    tolva.chooseFromTray({"Recording · *", "Try Again"});
    waitForClipboard(link);
    EXPECT_TRUE(waitUntil([&] { return pending(tolva).isEmpty(); }));
    ASSERT_EQ(gateway.uploads.recordings().size(), 1) << "One take is one recording.";
    EXPECT_EQ(received(waitForRemote(0, State::finished)).warnings(), "");
    EXPECT_TRUE(waitUntil([&] { return tolva.defaults()["captureHistory.entries"][0]["link"] == link; }));
}

INSTANTIATE_TEST_SUITE_P(Stopped, QuitDuringUploadTest,
                         testing::Values(Moment::recording, Moment::uploading, Moment::finishing));

TEST_F(RecordingTest, ATakeStoppedBeforeTheGatewayMadeItsRecordingIsRetriedIntoThatRecording) {
    auto& tolva = launchWith();
    gateway.hold("POST recordings", 1);
    startRecording(tolva);
    desktop().press(hotkey);
    tolva.waitForLog("Kept ");
    ASSERT_TRUE(gateway.uploads.recordings().isEmpty());
    gateway.fail(putFile, 503, {}, GatewayRouter::always);
    gateway.release(); // The recording is made only now, and none of its files arrives before the quit.
    requireThat("a file is sent", [&] { return !gateway.calls(putFile).isEmpty(); });
    EXPECT_EQ(tolva.quit(), 0);
    gateway.heal();

    ASSERT_EQ(pending(tolva).size(), 1);
    tolva.restart();
    tolva.chooseFromTray({"Recording · *", "Try Again"});
    EXPECT_TRUE(waitUntil([&] { return pending(tolva).isEmpty(); }));
    ASSERT_EQ(gateway.uploads.recordings().size(), 1) << "One take is one recording.";
    EXPECT_EQ(received(waitForRemote(0, State::finished)).warnings(), "");
}

TEST_F(RecordingTest, TheDimmingTheBarAndTheCameraMoveWithTheRecordedDisplayAtOnce) {
    const QRect left{0, 0, 1000, 1080};
    desktop().arrangeDisplays({{"left", left}, {"right", {1000, 0, 920, 1080}}});
    auto& tolva = launchWith();
    const auto frameOf = [&](const QString& title) {
        const QList<WindowInfo> windows = tolva.windows();
        const auto window = std::ranges::find(windows, title, &WindowInfo::title);
        return window == windows.end() ? QRect{} : window->geometry;
    };
    desktop().press(hotkey);
    requireThat("the selector covers the left display",
                [&] { return std::ranges::count(tolva.windows(), left, &WindowInfo::geometry) > 0; });
    desktop().drag(region.topLeft(), region.topLeft() + QPoint{region.width(), region.height()});
    waitForCapture(tolva);
    clickInBar(tolva, "Show your camera in the recording");
    requireThat("the camera is shown", [&] { return !frameOf("Camera").isEmpty(); });
    const int bar = frameOf("Recording controls").left(), camera = frameOf("Camera").left();

    // Qt's screens learn of a monitor that only moves up to half a minute later.
    desktop().arrangeDisplays({{"right", {0, 0, 920, 1080}}, {"left", left.translated(920, 0)}});
    EXPECT_TRUE(waitUntil(
        [&] {
            return frameOf("Recorded area") == left.translated(920, 0) &&
                   frameOf("Recording controls").left() == bar + 920 && frameOf("Camera").left() == camera + 920;
        },
        10s));
    tolva.click(stopButton);
    EXPECT_EQ(received(waitForRemote(0, State::finished)).warnings(), "");
}

TEST_F(RecordingTest, AKilledTakePlaysUpToItsLastSegment) {
    auto& tolva = launchWith();
    startRecording(tolva);
    requireThat("the playlist names a segment",
                [&] { return gateway.uploads.recordings().value(0).files["index.m3u8"].contains("seg-00001.m4s"); });
    tolva.kill();

    // A player would wait for the rest of a playlist that has no end.
    QFile playlist{folders().first().filePath() + "/index.m3u8"};
    ASSERT_TRUE(playlist.open(QFile::Append));
    playlist.write("#EXT-X-ENDLIST\n");
    playlist.close();
    EXPECT_EQ(onDisk().warnings(), "");
    EXPECT_GT(onDisk().duration(), 5.9);
}

} // namespace
} // namespace tolva::test
