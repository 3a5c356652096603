// Takes made from invented pictures, sound and times, so that a long one costs no waiting and every time is exact.

#include "recording/TakeEncoder.h"
#include "core/Files.h"
#include "platform/media/MediaPlugin.h"
#include "recording/LocalHLSSink.h"
#include "recording/RecordingFolder.h"
#include "support/Command.h"
#include "support/LoopbackServer.h"
#include "support/MediaFile.h"
#include "support/Require.h"

#include <QProcess>
#include <gmock/gmock.h>
#include <httplib.h>

#include <numbers>

namespace tolva {
namespace {

using namespace test;
using std::chrono::milliseconds;
using testing::DoubleNear;
using testing::ElementsAre;

/// The media plug-in, with sound that its writers refuse for as long as they are told to.
class RefusingPlugin final : public MediaPlugin {
public:
    bool isRefusingSound = false;

private:
    class Writer final : public SegmentWriter {
    public:
        Writer(std::unique_ptr<SegmentWriter> writer, const bool& isRefusingSound)
            : m_writer(std::move(writer)), m_isRefusingSound(isRefusingSound) {}

        Result<> appendVideo(const QImage& picture, Time time) override { return m_writer->appendVideo(picture, time); }
        Result<> repeatVideo(Time time) override { return m_writer->repeatVideo(time); }
        Result<> appendAudio(std::span<const float> samples, Time time) override {
            return m_isRefusingSound ? Error{"Invalid argument"} : m_writer->appendAudio(samples, time);
        }
        Result<double> finish(Time end) override { return m_writer->finish(end); }

    private:
        std::unique_ptr<SegmentWriter> m_writer;
        const bool& m_isRefusingSound;
    };

    Result<std::unique_ptr<AudioFileWriter>> makeAudioFileWriter(const QString& path, AudioFormat format,
                                                                 int bitrate) override {
        return plugin().makeAudioFileWriter(path, format, bitrate);
    }
    Result<std::unique_ptr<SegmentWriter>> makeSegmentWriter(const SegmentWriter::Format& format,
                                                             SegmentWriter::Output output) override {
        auto writer = plugin().makeSegmentWriter(format, std::move(output));
        if (!writer)
            return writer.error();
        return std::unique_ptr<SegmentWriter>{std::make_unique<Writer>(*std::move(writer), isRefusingSound)};
    }
    Result<std::unique_ptr<CameraReader>, CameraError> openCamera(const CameraDevice& device) override {
        return plugin().openCamera(device);
    }

    static MediaPlugin& plugin() { return **MediaPlugin::load(); }
};

class Take : public testing::Test {
protected:
    static TakeEncoder::Moment at(milliseconds time) { return TakeEncoder::Moment{1h + time}; }

    void open(const RecordingSettings& settings = {}) { ASSERT_TRUE(encoder.open(settings, {320, 180})); }

    void show(QColor color) {
        QImage picture{640, 360, QImage::Format_RGB32};
        picture.fill(color);
        encoder.handleVideo({picture, at(now)});
    }

    /// Lets time pass on a still screen. Without a loudness, the microphone delivers nothing at all.
    void pass(milliseconds period, std::optional<float> loudness = 0) {
        constexpr auto step = 20ms;
        for (const auto end = now + period; now < end; now += step) {
            if (now % 500ms == 0ms)
                encoder.beat(at(now));
            if (!loudness)
                continue;
            QList<float> samples;
            for (int frame = 0; frame < TakeEncoder::audioFormat.framesIn(step); ++frame)
                samples << QList<float>(2, *loudness * std::sin(frame * 2 * std::numbers::pi_v<float> / 96));
            encoder.handleAudio({samples, at(now)});
        }
    }

    milliseconds now{};
    const QString folder = *RecordingFolder::create(QDir::homePath(), QDateTime::currentDateTime());
    const MediaFile video{folder + "/index.m3u8"};
    const std::shared_ptr<LocalHLSSink> sink = std::make_shared<LocalHLSSink>(folder);
    QList<Posters> posters;
    QList<Error> failures;
    RefusingPlugin plugin;
    TakeEncoder encoder{
        sink, {[this](Posters made) { posters << made; }, [this](Error error) { failures << error; }}, &plugin};
};

class TakeInCodec : public Take, public testing::WithParamInterface<VideoCodec> {};

TEST_P(TakeInCodec, KeepsSoundAndPictureTogetherThroughStillnessAPauseAndADropout) {
    const QColor orange{230, 120, 20};
    open({.codec = GetParam()});
    pass(100ms, 0.5);
    show(orange);
    pass(7s);
    EXPECT_EQ(sink->currentStats().segmentCount, 1);

    encoder.setPaused(true, at(now));
    pass(10s, 0.5);
    encoder.setPaused(true, at(now));
    pass(20s, 0.5);
    encoder.setPaused(false, at(now));
    pass(1s);
    show(Qt::blue);
    pass(200ms, 0.5);
    pass(5s, std::nullopt);
    for (int frame = 0; frame < 10; ++frame) {
        show(frame % 2 ? Qt::green : Qt::white);
        pass(40ms, 0.5);
    }
    pass(400ms);

    EXPECT_NEAR(encoder.finish(at(now)), 14, 0.001);
    EXPECT_EQ(video.warnings(), "");
    EXPECT_NEAR(video.duration(), 14, 0.001);
    EXPECT_EQ(sink->currentStats().segmentCount, 3);
    EXPECT_THAT(video.soundOnsets(), ElementsAre(DoubleNear(8, 0.03), DoubleNear(13.2, 0.03)));
    EXPECT_TRUE(looksLike(video.frameAt(7.97).pixelColor(9, 9), orange));
    EXPECT_TRUE(looksLike(video.frameAt(8.03).pixelColor(9, 9), Qt::blue));
    EXPECT_TRUE(looksLike(video.lastFrame().pixelColor(9, 9), Qt::green));

    const QJsonObject stream = video.stream("video");
    EXPECT_EQ(stream["codec_tag_string"].toString(), GetParam() == VideoCodec::hevc ? "hvc1" : "avc1");
    EXPECT_EQ(stream["color_space"].toString(), "bt709");
    EXPECT_EQ(stream["has_b_frames"].toInt(), 0);
    EXPECT_EQ(video.stream("audio")["channels"].toInt(), 2);

    ASSERT_EQ(posters.size(), 1);
    const QImage poster = QImage::fromData(posters[0].poster), card = QImage::fromData(posters[0].socialCard);
    EXPECT_EQ(card.size(), QSize(320, 180));
    EXPECT_TRUE(looksLike(poster.pixelColor(160, 90), orange));
    EXPECT_LT(card.pixelColor(160, 90).lightness(), 50);
    EXPECT_GT(card.pixelColor(160, 80).lightness(), 220);
}

INSTANTIATE_TEST_SUITE_P(Codecs, TakeInCodec, testing::Values(VideoCodec::h264, VideoCodec::hevc));

TEST_F(Take, OfASingleFramePlays) {
    open();
    show(Qt::red);
    EXPECT_GT(encoder.finish(at(now)), 0);
    EXPECT_EQ(video.warnings(), "");
    EXPECT_TRUE(looksLike(video.lastFrame().pixelColor(9, 9), Qt::red));
}

TEST_F(Take, EndsAtASegmentThatCannotBeStoredAndKeepsWhatWasWritten) {
    QDir{folder}.mkdir("seg-00002.m4s");
    open();
    show(Qt::red);
    pass(20s);
    encoder.fail({"Later"});
    encoder.finish(at(now));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].message.contains("seg-00002.m4s"));
    EXPECT_EQ(video.warnings(), "");
    EXPECT_NEAR(video.duration(), 6, 0.6);
    EXPECT_NEAR(sink->currentStats().duration, video.duration(), 0.001);
}

/// The encoder refuses a stretch of sound, or is given sound far beyond full scale.
class TakeThroughBadSound : public Take, public testing::WithParamInterface<bool> {};

TEST_P(TakeThroughBadSound, GoesOnWithItsSoundInTime) {
    const bool isRefused = GetParam();
    open();
    show(Qt::red);
    pass(1s, 0.5);
    plugin.isRefusingSound = isRefused;
    pass(100ms, isRefused ? 0.5 : 3e38);
    plugin.isRefusingSound = false;
    pass(2s);
    pass(5s, 0.5);

    EXPECT_NEAR(encoder.finish(at(now)), 8.1, 0.001);
    EXPECT_TRUE(failures.isEmpty()) << failures.value(0).description().toStdString();
    EXPECT_EQ(video.warnings(), "");
    EXPECT_THAT(video.soundOnsets(), ElementsAre(DoubleNear(0, 0.03), DoubleNear(3.1, 0.03)));
}

INSTANTIATE_TEST_SUITE_P(Sound, TakeThroughBadSound, testing::Bool(),
                         [](const auto& info) { return info.param ? "RefusedByTheEncoder" : "BeyondFullScale"; });

QStringList chromium() {
    return {"chromium",
            "--headless",
            "--no-sandbox",
            "--disable-background-networking",
            "--password-store=basic",
            "--disable-gpu",
            "--mute-audio",
            "--autoplay-policy=no-user-gesture-required"};
}

/// Lets the player run, jumps to near the end, and tells the server how it ended and in what colour.
constexpr auto viewerPage = R"html(
<iframe src="player.html" onload="watch(contentDocument.querySelector('video'))"></iframe>
<script>function watch(video) {
  video.addEventListener('timeupdate', () => video.currentTime = video.duration - 0.5, {once: true});
  video.onerror = () => fetch('report?text=' + video.error.message);
  video.onended = () => {
    const canvas = document.createElement('canvas').getContext('2d');
    canvas.drawImage(video, 0, 0);
    const isBlue = canvas.getImageData(9, 9, 1, 1).data[2] > 200;
    fetch(`report?text=${Math.round(video.duration)} ${isBlue} ${video.webkitAudioDecodedByteCount > 0}`);
  };
}</script>)html";

TEST_F(Take, ThatWasCutShortPlaysInABrowserUpToItsLastSegment) {
    open();
    show(Qt::red);
    pass(70s);
    show(Qt::blue);
    pass(5s, 0.5);

    ASSERT_TRUE(Files::writeAtomically(folder + "/viewer.html", viewerPage));
    std::optional<std::string> report;
    LoopbackServer server;
    server.routes().set_mount_point("/", folder.toStdString());
    server.routes().Get("/report", [&](const httplib::Request& request, httplib::Response&) {
        onMainThread([&, text = request.get_param_value("text")] { report = text; });
    });
    server.start();
    QProcess browser;
    startCommand(browser, chromium() << "--remote-debugging-port=0" << server.baseURL() + "/viewer.html",
                 QProcessEnvironment::systemEnvironment());
    EXPECT_TRUE(waitUntil([&] { return report.has_value(); }));
    browser.terminate();
    browser.waitForFinished();
    EXPECT_EQ(report, "72 true true");
}

TEST_F(Take, PlayerSaysHowToServeTheFolderWhenOpenedAsAFile) {
    const QByteArray page = runCommand(chromium() << "--dump-dom" << "file://" + folder + "/player.html").output;
    EXPECT_TRUE(page.contains("<section id=\"serve\">")) << page.toStdString();
}

} // namespace
} // namespace tolva
