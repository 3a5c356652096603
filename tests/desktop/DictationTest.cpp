#include "core/Files.h"
#include "support/DesktopTest.h"
#include "support/MediaFile.h"
#include "support/StandInGateway.h"

#include <QScopeGuard>

namespace tolva::test {
namespace {

constexpr auto hotkey = "ctrl+alt+space";
constexpr auto transcribe = "POST ai/transcribe";

class DictationTest : public DesktopTest {
protected:
    RunningTolva& launchWith(const QJsonObject& defaults = {}) {
        gateway.transcription.setTranscript("Hello World");
        return launch({.defaults = defaults, .environment = gateway.environment()});
    }

    void startDictating(RunningTolva& tolva) {
        desktop().press(hotkey);
        tolva.waitForLog("Recording started", ++m_startCount);
    }

    void playTone() {
        writeTone(desktop().home() + "/tone.wav", 660, 1);
        desktop().playIntoMicrophone(desktop().home() + "/tone.wav");
    }

    MediaFile lastUpload() {
        QFile file{desktop().home() + "/received.m4a"};
        file.open(QFile::WriteOnly);
        file.write(gateway.calls(transcribe).last().form["file"].data);
        return MediaFile{file.fileName()};
    }

    QFileInfoList audioFiles() { return QDir{desktop().home() + "/.cache/Tolva"}.entryInfoList({"*.m4a"}); }

    static void waitForOutcome(RunningTolva& tolva, const QString& outcome) {
        requireThat("the history has an entry that was " + outcome,
                    [&] { return tolva.defaults()["dictationHistory.entries"][0]["outcome"] == outcome; });
    }

    StandInGateway gateway;

private:
    int m_startCount = 0;
};

TEST_F(DictationTest, WhatIsSaidIsPastedAndTheClipboardAndTheVolumeComeBack) {
    const auto volume = [&] { return desktop().run({"pactl", "get-source-volume", "microphone"}); };
    desktop().run({"pactl", "set-source-volume", "microphone", "31234"});
    const QByteArray volumeBefore = volume();
    Editor editor{desktop(), EditorKind::mousepad};
    desktop().setClipboardText("mine");
    auto& tolva = launchWith({{"autoMaxMicVolume", true}, {"dictationLowercaseOutput", true}});

    startDictating(tolva);
    EXPECT_TRUE(waitUntil([&] { return volume().contains("100%"); }));
    playTone();
    EXPECT_EQ(desktop().screen().focusedWindow()->id, editor.window().id);
    desktop().press(hotkey);

    editor.waitForText("hello world");
    waitForOutcome(tolva, "inserted");
    EXPECT_TRUE(waitUntil([&] { return desktop().clipboardText() == "mine" && volume() == volumeBefore; }));
    const MediaFile audio = lastUpload();
    EXPECT_EQ(audio.warnings(), "");
    EXPECT_EQ(audio.stream("audio")["codec_name"], "aac");
    EXPECT_NEAR(audio.pitch(), 660, 15);
    EXPECT_TRUE(audioFiles().isEmpty());
}

TEST_F(DictationTest, AFailedTranscriptionSaysWhyAndKeepsTheAudioPrivateForRetry) {
    auto& tolva = launchWith({{"dictationOutputAction", "copy"}});
    gateway.fail(transcribe, 503, "busy");
    startDictating(tolva);
    desktop().press(hotkey);

    tolva.waitForText("Transcription failed (503): busy");
    ASSERT_EQ(audioFiles().size(), 1);
    EXPECT_FALSE(audioFiles().first().permissions() & (QFile::ReadGroup | QFile::ReadOther));

    tolva.click("Retry transcription*");
    waitForOutcome(tolva, "copied");
    EXPECT_EQ(desktop().clipboardText(), "Hello World");
    EXPECT_TRUE(audioFiles().isEmpty());
}

TEST_F(DictationTest, OnceADeliveryHasFailedOnlyTheDisplayDiscardsAndTheHotkeyRetries) {
    Editor terminal{desktop(), EditorKind::xterm};
    auto& tolva = launchWith({{"dictationOutputAction", "copy"}});
    gateway.fail(transcribe, 503, "busy");
    startDictating(tolva);
    desktop().press(hotkey);
    tolva.waitForText("Transcription failed (503): busy");
    desktop().press("Escape");
    terminal.waitForText("\x1b");
    desktop().press(hotkey);
    waitForOutcome(tolva, "copied");
    EXPECT_EQ(gateway.calls(transcribe).size(), 2);
    EXPECT_EQ(tolva.log().count("Recording started"), 1);

    gateway.fail(transcribe, 503, "busy");
    startDictating(tolva);
    desktop().press(hotkey);
    tolva.click("Discard recording");
    tolva.waitUntilGone("Failed", "label");
    EXPECT_TRUE(audioFiles().isEmpty());
}

TEST_F(DictationTest, AFailureThatKeptNoAudioHidesTheDisplay) {
    // The folder of the audio file cannot be made, which the first sound finds out, or else the stop.
    ASSERT_TRUE(Files::writeAtomically(desktop().home() + "/.cache/Tolva", "in the way"));
    desktop().run({"pactl", "suspend-source", "microphone", "1"});
    auto& tolva = launchWith();
    startDictating(tolva);
    desktop().press(hotkey);
    tolva.waitForLog("Failed to finish recording");
    tolva.waitUntilGone("Failed", "label");

    desktop().run({"pactl", "suspend-source", "microphone", "0"});
    desktop().press(hotkey);
    playTone();
    tolva.waitForLog("Recording interrupted");
    tolva.waitForLog("Failed to finish recording", 2);
    tolva.waitUntilGone("Failed", "label");
    EXPECT_TRUE(gateway.calls(transcribe).isEmpty());
}

TEST_F(DictationTest, TheAudioThatACrashLeavesIsRemovedAtTheNextLaunch) {
    auto& tolva = launchWith();
    startDictating(tolva);
    requireThat("the audio is on disk", [&] { return !audioFiles().isEmpty(); });
    tolva.kill();
    tolva.restart();
    EXPECT_TRUE(audioFiles().isEmpty());
}

TEST_F(DictationTest, AHeldHotkeyTogglesOnce) {
    auto& tolva = launchWith({{"dictationOutputAction", "copy"}});
    desktop().run({"xset", "r", "rate", "20", "100"});
    const auto restoreRate = qScopeGuard([&] { desktop().run({"xset", "r", "rate"}); });
    desktop().keyDown(hotkey);
    tolva.waitForLog("Recording started");
    playTone();
    desktop().keyUp(hotkey);
    EXPECT_TRUE(gateway.calls(transcribe).isEmpty());

    desktop().press(hotkey);
    waitForOutcome(tolva, "copied");
    EXPECT_EQ(tolva.log().count("Dictation shortcut pressed"), 2);
}

TEST_F(DictationTest, EscapeCancelsAndStillReachesTheApplication) {
    Editor terminal{desktop(), EditorKind::xterm};
    auto& tolva = launchWith();
    startDictating(tolva);
    tolva.waitFor("Input level");
    desktop().press("Escape");
    tolva.waitUntilGone("Input level");
    terminal.waitForText("\x1b");

    startDictating(tolva);
    tolva.hover("Input level");
    tolva.click("Cancel · esc");
    tolva.click("Discard recording");
    tolva.waitUntilGone("Discard?");
    EXPECT_TRUE(waitUntil([&] { return audioFiles().isEmpty(); }));
    EXPECT_TRUE(gateway.calls().isEmpty());
}

TEST_F(DictationTest, TheTranscriptIsCopiedWhenItsApplicationHasQuit) {
    Editor bystander{desktop(), EditorKind::mousepad, "untouched"};
    std::optional<Editor> source{std::in_place, desktop(), EditorKind::xterm};
    auto& tolva = launchWith();
    startDictating(tolva);
    source.reset();
    bystander.focus();
    desktop().press(hotkey);

    waitForOutcome(tolva, "copiedInstead");
    EXPECT_EQ(desktop().clipboardText(), "Hello World");
    EXPECT_FALSE(tolva.log().contains("Ctrl+V synthesised"));
    EXPECT_EQ(bystander.text(), "untouched");
}

TEST_F(DictationTest, AnUnpluggedMicrophoneKeepsWhatWasSaidAndAMissingOneIsNamed) {
    auto& tolva = launchWith({{"dictationOutputAction", "copy"}});
    startDictating(tolva);
    playTone();
    desktop().run({"pactl", "unload-module", "module-remap-source"});
    tolva.click("Retry transcription*");
    waitForOutcome(tolva, "copied");
    EXPECT_NEAR(lastUpload().pitch(), 660, 15);

    desktop().press(hotkey);
    tolva.waitForText("No microphone is available.");
}

} // namespace
} // namespace tolva::test
