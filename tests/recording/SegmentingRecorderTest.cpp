#include "recording/SegmentingRecorder.h"
#include "recording/LocalHLSSink.h"
#include "support/MediaFile.h"
#include "support/OtherWindow.h"
#include "support/Require.h"
#include "support/TestDesktop.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace tolva {
namespace {

using namespace test;
using AudioSource = RecordingSettings::AudioSource;

class SegmentingRecorderTest : public testing::Test {
protected:
    static RecordingRegion region(QRect rect) { return {displayID(*QGuiApplication::primaryScreen()), rect}; }

    void start(const RecordingSettings& settings, QRect rect = {100, 100, 320, 180}) { start(settings, region(rect)); }

    void start(const RecordingSettings& settings, const RecordingRegion& region) {
        recorder.emplace(settings, sink);
        const Result<> started = await(recorder->start(region, {}));
        if (!started)
            throw StepFailed{started.error().description()};
    }

    QByteArray pactl(const QString& arguments) const {
        return desktop.run(QStringList{"pactl"} + arguments.split(' ')).trimmed();
    }

    void recordAnotherSegment() const {
        const int count = sink->currentStats().segmentCount;
        requireThat("a segment is stored", [&] { return sink->currentStats().segmentCount > count; });
    }

    TestDesktop& desktop = TestDesktop::current();
    const OtherWindow window{desktop.environment().value("DISPLAY"), {0, 0, 1920, 1080}, Qt::black};
    const QString tone = QDir::home().filePath("tone.wav");
    const MediaFile video{QDir::home().filePath("index.m3u8")};
    const std::shared_ptr<LocalHLSSink> sink = std::make_shared<LocalHLSSink>(QDir::homePath());
    std::optional<SegmentingRecorder> recorder;
};

TEST_F(SegmentingRecorderTest, KeepsSoundAndPictureTogetherAcrossAPause) {
    // The window is white for as long as another program hears a tone at the microphone.
    QProcess listener;
    int flashes = 0;
    bool isLit = false;
    QObject::connect(&listener, &QProcess::readyRead, [&] {
        const QByteArray sound = listener.readAll();
        const bool isLoud = std::ranges::any_of(sound, [](uchar sample) { return std::abs(sample - 128) > 16; });
        if (std::exchange(isLit, isLoud) != isLoud) {
            window.setColor(isLoud ? Qt::white : Qt::black);
            flashes += isLoud;
        }
    });
    startCommand(listener, {"parec", "-d", "microphone", "--format=u8", "--latency-msec=10"}, desktop.environment());
    const auto closing = qScopeGuard([&] {
        listener.kill();
        listener.waitForFinished();
    });
    writeTone(tone, 440, 0.3);
    const auto beep = [&](int times) {
        for (int time = 0; time < times; ++time) {
            const int before = flashes;
            desktop.playIntoMicrophone(tone);
            requireThat("the tone has passed", [&] { return flashes > before && !isLit; });
            await(sleepFor(200ms, {})); // The silence that tells one tone from the next.
        }
    };

    start({.segmentSeconds = 1});
    beep(1);
    recorder->setPaused(true);
    beep(2);
    recorder->setPaused(false);
    beep(5);
    const double duration = await(recorder->stop({}));
    EXPECT_EQ(video.warnings(), "");
    EXPECT_NEAR(video.duration(), duration, 0.001);

    const QList<double> times = video.frameTimes(), tones = video.soundOnsets();
    const QList<QColor> colors = video.frameColors();
    ASSERT_EQ(tones.size(), 6);
    QList<double> offsets;
    for (qsizetype frame = 1; frame < colors.size(); ++frame) {
        const auto distance = [&](double time) { return std::abs(time - times[frame]); };
        if (colors[frame].lightness() > colors[frame - 1].lightness() + 128)
            offsets << std::ranges::min(tones, {}, distance) - times[frame];
    }
    // The listener can be late on a busy machine, so the middle one speaks for all.
    std::ranges::sort(offsets);
    ASSERT_GE(offsets.size(), 3);
    EXPECT_NEAR(offsets[offsets.size() / 2], 0, 0.08);
}

TEST_F(SegmentingRecorderTest, ClipsTheRegionToItsDisplayAndScalesItDown) {
    const OtherWindow corner{desktop.environment().value("DISPLAY"), {1720, 880, 200, 200}, Qt::red};
    start({.targetHeight = 200, .audioSource = AudioSource::none, .showsCursor = false}, {1320, 680, 900, 900});
    await(recorder->stop({}));
    const QImage frame = video.lastFrame();
    ASSERT_EQ(frame.size(), QSize(300, 200));
    EXPECT_TRUE(looksLike(frame.pixelColor(210, 110), Qt::red));
    EXPECT_TRUE(looksLike(frame.pixelColor(190, 90), Qt::black));
    EXPECT_TRUE(video.stream("audio").isEmpty());
    EXPECT_TRUE(sink->currentStats().isFinished);
}

TEST_F(SegmentingRecorderTest, RecordsNoOtherDisplayThanTheChosenOne) {
    recorder.emplace(RecordingSettings{}, sink);
    const Result<> started = await(recorder->start(RecordingRegion{"unplugged", {0, 0, 100, 100}}, {}));
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().description(), "No display available to record.");
}

TEST_F(SegmentingRecorderTest, SystemAudioGoesOnWhenItsOutputIsUnplugged) {
    const QString headphones = pactl("load-module module-null-sink sink_name=headphones norewinds=1");
    pactl("set-default-sink headphones");
    start({.segmentSeconds = 1, .audioSource = AudioSource::system});
    pactl("set-default-sink speakers");
    pactl("unload-module " + headphones);
    recordAnotherSegment();
    writeTone(tone, 880, 0.5);
    desktop.run({"paplay", tone});
    await(recorder->stop({}));
    EXPECT_EQ(sink->currentFailure(), std::nullopt);
    EXPECT_NEAR(video.pitch(), 880, 15);
}

TEST_F(SegmentingRecorderTest, GoesOnWithoutSoundWhenTheMicrophoneIsUnplugged) {
    const QString headset = pactl("load-module module-null-source source_name=headset");
    start({.segmentSeconds = 1, .microphoneDeviceID = "headset"});
    const QSignalSpy failures{&*recorder, &SegmentingRecorder::failed};
    recordAnotherSegment();
    pactl("unload-module " + headset);
    recordAnotherSegment();
    recordAnotherSegment();
    const double duration = await(recorder->stop({}));
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(sink->currentFailure(), std::nullopt);
    EXPECT_EQ(video.warnings(), "");
    EXPECT_NEAR(video.duration(), duration, 0.001);
    EXPECT_EQ(video.stream("audio")["codec_name"].toString(), "aac");
}

using Layout = QList<std::pair<QString, QRect>>;

/// A change of the desktop's layout while the display "right" is recorded, and what the recording does then.
struct LayoutChange {
    const char* name;
    Layout before, after;
    std::optional<QString> failure; ///< None when the recording follows its display.
};

const QRect leftDisplay{0, 0, 1000, 1080}, rightDisplay{1000, 0, 920, 1080}, aloneDisplay{0, 0, 920, 1080};

class SegmentingRecorderAcrossLayouts : public SegmentingRecorderTest,
                                        public testing::WithParamInterface<LayoutChange> {
protected:
    static QPoint whereRightIs(const Layout& layout) {
        return std::ranges::find(layout, "right", &Layout::value_type::first)->second.topLeft();
    }

    void arrange(const Layout& layout) const {
        desktop.arrangeDisplays(layout);
        requireThat("the displays are seen", [&] {
            return QGuiApplication::screens().size() == layout.size() &&
                   std::ranges::all_of(layout, [](const auto& display) {
                       const QScreen* screen = screenWithDisplayID(display.first);
                       return screen && screen->geometry().topLeft() == display.second.topLeft();
                   });
        });
    }

    void TearDown() override {
        desktop.arrangeDisplays({});
        requireThat("one display is left", [] { return QGuiApplication::screens().size() == 1; });
    }
};

TEST_P(SegmentingRecorderAcrossLayouts, FollowsItsDisplayOrEnds) {
    const LayoutChange& change = GetParam();
    arrange(change.before);
    // What the display shows where it is at first, and then where it goes.
    const QRect region{100, 100, 320, 180};
    const QString display = desktop.environment().value("DISPLAY");
    const OtherWindow before{display, region.translated(whereRightIs(change.before)), Qt::red};
    const OtherWindow after{display, region.translated(change.failure ? QPoint{} : whereRightIs(change.after)),
                            Qt::green};
    start({.segmentSeconds = 1, .audioSource = AudioSource::none}, RecordingRegion{"right", region});
    const QSignalSpy failures{&*recorder, &SegmentingRecorder::failed};
    const QSignalSpy moves{&*recorder, &SegmentingRecorder::displayMoved};
    recordAnotherSegment();

    if (change.failure) {
        desktop.arrangeDisplays(change.after);
        requireThat("the owner is told", [&] { return !failures.isEmpty(); });
    } else {
        desktop.arrangeDisplays(change.after); // Qt's screens may never learn of a monitor that only moves.
        recordAnotherSegment();
        recordAnotherSegment();
    }
    await(recorder->stop({}));
    // What stands beside the region goes where the capture goes, and at once.
    QPoint moved;
    for (const QList<QVariant>& move : moves)
        moved += move[0].toPoint();
    EXPECT_EQ(moved, change.failure ? QPoint{} : whereRightIs(change.after) - whereRightIs(change.before));
    ASSERT_EQ(failures.size(), change.failure ? 1 : 0);
    if (change.failure)
        EXPECT_EQ(failures[0][0].value<Error>(), Error{*change.failure});
    EXPECT_EQ(sink->currentFailure(), change.failure ? std::optional{Error{*change.failure}} : std::nullopt);
    EXPECT_EQ(video.warnings(), "");
    EXPECT_TRUE(looksLike(video.frameAt(0).pixelColor(160, 90), Qt::red));
    EXPECT_TRUE(looksLike(video.lastFrame().pixelColor(160, 90), change.failure ? Qt::red : Qt::green));
}

INSTANTIATE_TEST_SUITE_P(Changes, SegmentingRecorderAcrossLayouts,
                         testing::Values(LayoutChange{"TheOneOnItsLeftIsUnplugged",
                                                      {{"left", leftDisplay}, {"right", rightDisplay}},
                                                      {{"right", aloneDisplay}}},
                                         LayoutChange{"OneIsPluggedInOnItsLeft",
                                                      {{"right", aloneDisplay}},
                                                      {{"left", leftDisplay}, {"right", rightDisplay}}},
                                         LayoutChange{"TheyChangePlaces",
                                                      {{"left", leftDisplay}, {"right", rightDisplay}},
                                                      {{"right", aloneDisplay}, {"left", {920, 0, 1000, 1080}}}},
                                         LayoutChange{"ItNarrowsBelowTheRegion",
                                                      {{"left", leftDisplay}, {"right", rightDisplay}},
                                                      {{"left", leftDisplay}, {"right", {1000, 0, 300, 1080}}},
                                                      "The recorded display changed its size."},
                                         LayoutChange{"ItIsUnplugged",
                                                      {{"left", leftDisplay}, {"right", rightDisplay}},
                                                      {{"left", leftDisplay}},
                                                      "No display available to record."}),
                         [](const auto& info) { return std::string{info.param.name}; });

} // namespace
} // namespace tolva
