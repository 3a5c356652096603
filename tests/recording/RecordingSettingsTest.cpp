#include "recording/RecordingSettings.h"

#include <gmock/gmock.h>

namespace tolva {
namespace {

using AudioSource = RecordingSettings::AudioSource;

TEST(RecordingSettings, FallsBackOnStoredValuesThatDoNotFit) {
    UserDefaults& defaults = UserDefaults::standard();
    const auto loadWith = [&](int height, int rate, const QString& codec, const QString& source) {
        defaults.setValue("recordingHeight", height);
        defaults.setValue("recordingFrameRate", rate);
        defaults.setValue("recordingCodec", codec);
        defaults.setValue("recordingAudioSource", source);
        const auto settings = RecordingSettings::load();
        return std::tuple{settings.targetHeight, settings.frameRate, settings.codec, settings.audioSource};
    };
    EXPECT_EQ(loadWith(900, 60, "hevc", "none"), std::tuple(900, 60, VideoCodec::hevc, AudioSource::none));
    EXPECT_EQ(loadWith(-1, 0, "HEVC", "mic"), std::tuple(1080, 30, VideoCodec::h264, AudioSource::microphone));
}

TEST(RecordingSettings, ScalesDownToEvenSidesButNeverUp) {
    const std::vector<std::tuple<QSize, int, QSize>> cases{{{2880, 1800}, 1080, {1728, 1080}},
                                                           {{1440, 900}, 1080, {1440, 900}},
                                                           {{333, 333}, 1080, {334, 334}},
                                                           {{5, 0}, 1080, {16, 16}}};
    for (const auto& [source, height, output] : cases)
        EXPECT_EQ(RecordingSettings{.targetHeight = height}.outputSize(source), output);
}

TEST(RecordingSettings, BoundsTheBitrateAndEstimatesTheSize) {
    EXPECT_EQ(RecordingSettings{}.videoBitrate(1728, 1080), 3'919'104);
    EXPECT_EQ(RecordingSettings{.codec = VideoCodec::hevc}.videoBitrate(1280, 720), 1'500'000);
    EXPECT_EQ(RecordingSettings{.bitrate = 20'000'000}.videoBitrate(16, 16), 20'000'000);

    const std::vector<std::tuple<RecordingSettings, int, QString>> cases{
        {{}, 480, "~6.6 MB/min"},
        {{}, 1080, "~17 MB/min"},
        {{.frameRate = 60}, 1440, "~46 MB/min"},
        {{.audioSource = AudioSource::none}, 480, "~5.6 MB/min"},
        {{.bitrate = 2'400'000}, 480, "~10 MB/min"}};
    for (const auto& [settings, height, text] : cases)
        EXPECT_EQ(settings.estimatedMegabytesPerMinute(height), text);
}

} // namespace
} // namespace tolva
