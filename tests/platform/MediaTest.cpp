#include "core/Files.h"
#include "platform/AudioFileRecorder.h"
#include "platform/CameraSession.h"
#include "support/MediaFile.h"
#include "support/Require.h"
#include "support/TestDesktop.h"

#include <QSignalSpy>
#include <gmock/gmock.h>

namespace tolva {
namespace {

using namespace test;

QByteArray pactl(const QString& arguments) {
    return TestDesktop::current().run(QStringList{"pactl"} + arguments.split(' ')).trimmed();
}

bool isMicrophoneOpen() {
    return pactl("list source-outputs").contains("\"Tolva\"");
}

class AudioFileRecorderTest : public testing::Test {
protected:
    const QString path = QDir::homePath() + "/new folder/speech.m4a";
    std::optional<AudioFileRecorder> recorder{std::in_place, path};
};

TEST_F(AudioFileRecorderTest, RecordsTheDefaultMicrophoneWhenTheChosenOneIsGone) {
    const QString tone = QDir::homePath() + "/tone.wav";
    writeTone(tone, 440, 1);
    const auto name = await(recorder->start("unplugged", {}));
    ASSERT_TRUE(name) << name.error().message.toStdString();
    EXPECT_EQ(*name, "Virtual Microphone");

    float loudest = recorder->averagePower();
    QTimer meter;
    meter.callOnTimeout([&] { loudest = std::max(loudest, recorder->averagePower()); });
    meter.start(10ms);
    TestDesktop::current().playIntoMicrophone(tone);
    requireThat("the tone has passed", [&] { return loudest > -55 && recorder->averagePower() < -55; });
    meter.stop();
    EXPECT_NEAR(loudest, -9, 1);

    ASSERT_TRUE(await(recorder->finish({})));
    EXPECT_TRUE(waitUntil([] { return !isMicrophoneOpen(); }));
    recorder.reset();
    const MediaFile file{path};
    EXPECT_EQ(file.warnings(), "");
    EXPECT_NEAR(file.pitch(), 440, 5);
    EXPECT_GE(file.duration(), 1);
    const QJsonObject audio = file.stream("audio");
    EXPECT_EQ(audio["codec_name"].toString(), "aac");
    EXPECT_EQ(audio["sample_rate"].toString(), "16000");
    EXPECT_EQ(audio["channels"].toInt(), 1);
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(AudioFileRecorderTest, LeavesNothingBehindWhenDestroyed) {
    ASSERT_TRUE(await(recorder->start({}, {})));
    requireThat("the file exists", [&] { return QFile::exists(path); });
    ASSERT_TRUE(isMicrophoneOpen());
    recorder.reset();
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(path) && !isMicrophoneOpen(); }));
}

TEST_F(AudioFileRecorderTest, NoticesUnpluggingAndKeepsWhatCameBefore) {
    const QString module = pactl("load-module module-null-source source_name=headset");
    QSignalSpy failures{&*recorder, &AudioFileRecorder::failed};
    ASSERT_TRUE(await(recorder->start("headset", {})));
    pactl("unload-module " + module);
    requireThat("it is noticed", [&] { return !failures.isEmpty(); });
    EXPECT_EQ(failures[0][0].value<Error>().message, "The microphone was disconnected.");
    ASSERT_TRUE(await(recorder->finish({})));
    EXPECT_EQ(MediaFile{path}.warnings(), "");
}

TEST_F(AudioFileRecorderTest, ReportsAFileThatCannotBeWritten) {
    ASSERT_TRUE(Files::makeDirectory(path));
    QSignalSpy failures{&*recorder, &AudioFileRecorder::failed};
    ASSERT_TRUE(await(recorder->start({}, {})));
    requireThat("it fails", [&] { return !failures.isEmpty(); });
    EXPECT_FALSE(await(recorder->finish({})));
    EXPECT_EQ(failures.size(), 1);
}

TEST(CameraSession, ShowsUnmirroredPicturesUntilTheCameraGoes) {
    const auto restore = qScopeGuard([] { qunsetenv("TOLVA_CAMERA"); });
    qputenv("TOLVA_CAMERA", "lavfi:color=blue:size=322x240:duration=0.3,drawbox=w=100:c=red:t=fill,realtime");
    CameraSession session;
    const QSignalSpy failures{&session, &CameraSession::failed};
    ASSERT_TRUE(await(session.start({})));
    requireThat("the camera has gone", [&] { return !failures.isEmpty(); });
    ASSERT_EQ(session.frame().size(), QSize(322, 240));
    EXPECT_TRUE(looksLike(session.frame().pixelColor(20, 120), Qt::red));
    EXPECT_TRUE(looksLike(session.frame().pixelColor(321, 239), Qt::blue));

    qputenv("TOLVA_CAMERA", "v4l2:/dev/null");
    CameraSession noCamera;
    EXPECT_FALSE(await(noCamera.start({})));
}

} // namespace
} // namespace tolva
