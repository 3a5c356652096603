#include "dictation/DictationController.h"

#include "core/Paths.h"
#include "gateway/TranscriptionClient.h"
#include "support/TestDesktop.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

using State = DictationController::State;

/// Answers when the test says so.
struct HeldTranscriber : TranscriptionClient {
    Task<GatewayResult<QString>> transcribe(QString, std::optional<QString>, std::optional<double>,
                                            std::stop_token stop) override {
        ++calls;
        co_return co_await answer.wait(stop);
    }

    int calls = 0;
    Completion<QString> answer;
};

struct DictationControllerTest : testing::Test {
    void record() {
        dictation.start();
        ASSERT_TRUE(waitUntil([&] { return dictation.state() == State::recording; }));
    }

    static bool leavesNoAudio() {
        return waitUntil([] { return QDir{Paths::temporaryDirectory()}.isEmpty(); });
    }

    HeldTranscriber transcriber;
    DictationController dictation{transcriber};
};

TEST_F(DictationControllerTest, StoppingOrCancellingDuringTheStartLeavesNoMicrophoneOpen) {
    dictation.start();
    ASSERT_TRUE(dictation.isListening());
    EXPECT_FALSE(await(dictation.stopAndTranscribe({}, {})));
    EXPECT_FALSE(dictation.isListening());
    dictation.start();
    dictation.cancel();

    // The sound server answers in order, so by now it has dealt with the two before.
    record();
    dictation.cancel();
    EXPECT_TRUE(waitUntil([] {
        return TestDesktop::current().run({"pactl", "list", "short", "source-outputs"}).count("protocol-native") == 0;
    }));
    EXPECT_EQ(dictation.state(), State::idle);
    EXPECT_EQ(transcriber.calls, 0);
    EXPECT_TRUE(leavesNoAudio());
}

TEST_F(DictationControllerTest, NothingDisturbsATranscriptionNotEvenItsCallerLeaving) {
    record();
    TaskScope caller;
    dictation.stopAndTranscribe({}, caller.token());
    EXPECT_FALSE(await(dictation.stopAndTranscribe({}, {})));
    dictation.start();
    dictation.cancel();
    caller.cancel();
    ASSERT_TRUE(waitUntil([&] { return transcriber.calls == 1; }));
    EXPECT_EQ(dictation.state(), State::transcribing);

    transcriber.answer.resolve("words");
    EXPECT_EQ(dictation.state(), State::idle);
    EXPECT_TRUE(leavesNoAudio());
}

TEST(AudioLevel, RisesFromSilenceToFullScale) {
    for (const auto& [decibels, level] : {std::pair{-160.F, 0.F}, {-55, 0}, {-27.5, 0.354}, {0, 1}, {6, 1}})
        EXPECT_NEAR(audioLevelForPower(decibels), level, 0.001);
}

} // namespace
} // namespace tolva::test
