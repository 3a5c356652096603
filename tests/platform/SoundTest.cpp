#include "platform/AudioInputDevices.h"
#include "platform/CueSynthesis.h"
#include "platform/Speaker.h"
#include "support/TestDesktop.h"
#include "support/Wait.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace tolva {
namespace {

using namespace test;

QByteArray pactl(const QString& arguments) {
    return TestDesktop::current().run(QStringList{"pactl"} + arguments.split(' '));
}

/// Listens to what the desktop's speakers play.
class Listener {
public:
    Listener() {
        startCommand(m_recorder, {"parec", "-d", "speakers.monitor", "--format=float32le", "--latency-msec=20"},
                     TestDesktop::current().environment());
        EXPECT_TRUE(waitUntil([this] { return m_recorder.bytesAvailable() > 0; }));
    }

    ~Listener() {
        m_recorder.kill();
        m_recorder.waitForFinished();
    }

    bool hearsSomething() {
        return waitUntil([this] {
            std::vector<float> samples(m_recorder.bytesAvailable() / sizeof(float));
            m_recorder.read(reinterpret_cast<char*>(samples.data()), samples.size() * sizeof(float));
            return std::ranges::any_of(samples, [](float sample) { return sample > 0.05; });
        });
    }

private:
    QProcess m_recorder;
};

TEST(AudioInputDevices, ListsInputsButNotMonitorsAcrossAServerRestart) {
    const auto devices = await(AudioInputDevices::list({}));
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0].uid, "microphone");
    EXPECT_EQ(AudioInputDevices::symbolName(devices[0].transportType), "app.dashed");
    EXPECT_EQ(await(AudioInputDevices::defaultInputDeviceID({})), "microphone");

    runCommand({"pulseaudio", "--kill"}, TestDesktop::current().environment());
    EXPECT_TRUE(waitUntil([] { return await(AudioInputDevices::list({})).isEmpty(); }));
    EXPECT_TRUE(waitUntil([] { return runCommand({"pulseaudio", "--check"}).exitCode != 0; }));
    play(SoundCue::dictationStart);
    await(playToEnd(SoundCue::dictationStart, {}));
    TestDesktop::current().add("sound");
    EXPECT_EQ(await(AudioInputDevices::list({})), devices);
}

TEST(AudioInputDevices, ClampsTheVolumeAndRefusesAMissingDevice) {
    EXPECT_TRUE(await(AudioInputDevices::setInputVolume(0.25, "microphone", {})));
    EXPECT_EQ(await(AudioInputDevices::inputVolume(std::nullopt, {})), 0.25);
    EXPECT_TRUE(await(AudioInputDevices::setInputVolume(1.7, std::nullopt, {})));
    EXPECT_EQ(await(AudioInputDevices::inputVolume("microphone", {})), 1);

    EXPECT_FALSE(await(AudioInputDevices::setInputVolume(1, "unplugged", {})));
    EXPECT_EQ(await(AudioInputDevices::inputVolume("unplugged", {})), std::nullopt);
}

TEST(InputVolumeBoost, RestoresEachChannelOfTheDeviceItRaised) {
    const QString module =
        pactl("load-module module-remap-source source_name=stereo master=speakers.monitor channels=2").trimmed();
    const auto unload = qScopeGuard([&] { pactl("unload-module " + module); });
    pactl("set-default-source stereo");
    pactl("set-source-volume stereo 12345 23457");
    const QByteArray before = pactl("get-source-volume stereo");
    {
        const InputVolumeBoost boost(std::nullopt);
        EXPECT_EQ(await(AudioInputDevices::inputVolume("stereo", {})), 1);
        pactl("set-default-source microphone");
    }
    EXPECT_LT(await(AudioInputDevices::inputVolume("stereo", {})), 1);
    EXPECT_EQ(pactl("get-source-volume stereo"), before);
}

TEST(SoundCue, EveryCueIsShortAudibleAndFreeOfClippingAndPops) {
    for (const auto cue : {SoundCue::dictationStart, SoundCue::dictationStop, SoundCue::recordingStart,
                           SoundCue::recordingStop, SoundCue::screenshotShutter}) {
        const auto samples = synthesize(cue);
        EXPECT_LT(samples.size(), cueSampleRate / 2);
        const auto [low, high] = std::ranges::minmax(samples);
        EXPECT_THAT(std::max(-low, high), testing::AllOf(testing::Gt(0.1), testing::Lt(0.6)));
        EXPECT_NEAR(samples.front(), 0, 0.001);
        EXPECT_NEAR(samples.back(), 0, 0.001);
    }
}

TEST(SoundCue, IsHeardAndLeavesNoStreamOpen) {
    Listener listener;
    play(SoundCue::recordingStart);
    play(SoundCue::recordingStart);
    EXPECT_TRUE(listener.hearsSomething());
    play(SoundCue::recordingStart);
    await(AudioInputDevices::list({}));
    EXPECT_TRUE(waitUntil([] { return !pactl("list sink-inputs").contains("Sound cue"); }));

    QElapsedTimer playing;
    playing.start();
    play(SoundCue::recordingStart);
    await(playToEnd(SoundCue::recordingStart, {}));
    // The output takes its samples a block at a time, so it may have taken the last one a little before the cue's
    // length has gone by on this clock.
    constexpr qint64 outputBlockMs = 50;
    EXPECT_GE(playing.elapsed(),
              1000 * std::ssize(synthesize(SoundCue::recordingStart)) / cueSampleRate - outputBlockMs)
        << "It returned before the cue had been played out.";
    EXPECT_TRUE(listener.hearsSomething());
}

TEST(Speaker, SpeaksUntilTheEndOrUntilAnotherTakesOver) {
    Listener listener;
    Speaker reader;
    Speaker interrupter;
    const QString longText = QString("This goes on and on. ").repeated(200);
    reader.speak(longText);
    EXPECT_TRUE(listener.hearsSomething());
    EXPECT_TRUE(reader.isSpeaking());

    interrupter.speak("Hallo", "de");
    EXPECT_FALSE(reader.isSpeaking());
    EXPECT_TRUE(interrupter.isSpeaking());
    EXPECT_TRUE(waitUntil([&] { return !interrupter.isSpeaking(); }));

    const QSignalSpy changes(&reader, &Speaker::speakingChanged);
    reader.stop();
    reader.speak(" \n");
    EXPECT_TRUE(changes.isEmpty());
    reader.speak(longText);
    reader.stop();
    EXPECT_FALSE(reader.isSpeaking());
}

} // namespace
} // namespace tolva
