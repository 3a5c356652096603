#include "ai/AnthropicClient.h"

#include "core/Json.h"
#include "support/StandInMessagesServer.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using testing::StartsWith;

/// What a stream delivered, and "complete", "cut short" or the error's text.
struct Answer {
    QStringList deltas;
    std::string end;
};

Task<Answer> read(std::unique_ptr<DeltaStream> stream, std::stop_token stop) {
    QStringList deltas;
    while (const auto delta = co_await stream->next(stop))
        deltas.append(*delta);
    const auto& outcome = stream->outcome();
    if (!outcome)
        co_return Answer{deltas, outcome.error().message.toStdString()};
    co_return Answer{deltas, *outcome == AnswerEnd::complete ? "complete" : "cut short"};
}

struct AnthropicClientTest : testing::Test {
    AnthropicClientTest() {
        qputenv("ANTHROPIC_BASE_URL", server.baseURL().toUtf8() + '/');
        qputenv("ANTHROPIC_API_KEY", StandInMessagesServer::apiKey);
    }

    ~AnthropicClientTest() override {
        qunsetenv("ANTHROPIC_BASE_URL");
        qunsetenv("ANTHROPIC_API_KEY");
    }

    std::unique_ptr<DeltaStream> open(const ScriptedAnswer& answer, const QString& input = "text") {
        server.enqueue(answer);
        return client.streamAction({.userMessageTemplate = "{selected_text}|{selected_text}"}, input, "some-model");
    }

    Answer run(const ScriptedAnswer& answer, const QString& input = "text") {
        return await(read(open(answer, input), {}));
    }

    StandInMessagesServer server;
    HTTPClient http;
    AnthropicClient client{http};
};

TEST_F(AnthropicClientTest, SendsAnActionAndStreamsItsAnswer) {
    const Answer answer =
        run(ScriptedAnswer::deltas({"Hello", "", " 👩‍👩‍👧\u2028שלום\n"}), "é {selected_text}");

    EXPECT_EQ(answer.deltas, (QStringList{"Hello", " 👩‍👩‍👧\u2028שלום\n"}));
    EXPECT_EQ(answer.end, "complete");
    EXPECT_EQ(jsonText(server.requests().at(0).body),
              R"({"max_tokens":2048,"messages":[{"content":"é {selected_text}|é {selected_text}","role":"user"}],)"
              R"("model":"some-model","stream":true,"system":""})");
}

TEST_F(AnthropicClientTest, SendsTurnsWithTheirAttachmentsFirst) {
    const QList<ChatTurn> turns{
        {.images = {{"image/png", "png"}}, .documents = {{"application/pdf", "pdf"}}, .textFiles = {{"n.txt", "a\nb"}}},
        {.role = ChatTurn::Role::assistant},
        {.content = "Summarise", .documents = {{"application/pdf", "", "report.pdf"}}},
    };
    server.enqueue(ScriptedAnswer::text("Fine."));
    EXPECT_EQ(await(read(client.streamChat(turns, "Be brief.", "some-model"), {})).end, "complete");

    EXPECT_EQ(server.requests().at(0).system(), "Be brief.");
    EXPECT_EQ(jsonText(server.requests().at(0).body["messages"]), jsonText(*parseJson(R"([
        {"role": "user", "content": [
            {"type": "document", "source": {"type": "base64", "media_type": "application/pdf", "data": "cGRm"}},
            {"type": "image", "source": {"type": "base64", "media_type": "image/png", "data": "cG5n"}},
            {"type": "text", "text": "<file name=\"n.txt\">\na\nb\n</file>"}]},
        {"role": "assistant", "content": ""},
        {"role": "user", "content": [
            {"type": "document", "title": "report.pdf",
             "source": {"type": "base64", "media_type": "application/pdf", "data": ""}},
            {"type": "text", "text": "Summarise"}]}])")));
}

TEST_F(AnthropicClientTest, DeliversEachDeltaWithoutWaitingForTheNextAndHangsUpWhenDropped) {
    auto stream = open(ScriptedAnswer::deltas({"one", "two", "three"}).held());
    for (const QString expected : {"one", "two"}) {
        server.release();
        EXPECT_EQ(await(stream->next({})), expected);
    }
    stream.reset();
    EXPECT_TRUE(waitUntil([&] { return server.abandonedCount() == 1; }));
}

TEST_F(AnthropicClientTest, CancellingOneAnswerLeavesAnotherRunning) {
    TaskScope scope;
    read(open(ScriptedAnswer::text("never read").held()), scope.token());
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    auto other = read(open(ScriptedAnswer::text("still here").held()), {});
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));

    scope.cancel();
    ASSERT_TRUE(waitUntil([&] { return server.abandonedCount() == 1; }));
    server.releaseAll();
    EXPECT_EQ(await(std::move(other)).deltas.join(""), "still here");
}

TEST_F(AnthropicClientTest, NeverTakesAFragmentForTheWholeAnswer) {
    EXPECT_EQ(run(ScriptedAnswer::text("a b", "max_tokens")).end, "cut short");

    const QString text = "Grüße 🙂";
    const ScriptedAnswer whole = ScriptedAnswer::text(text);
    const qsizetype lastData = whole.body().lastIndexOf("data: {") + qsizetype{sizeof "data: {"} - 1;
    for (qsizetype bytes = 0; bytes <= whole.body().size(); ++bytes) {
        const Answer answer = run(whole.cutAt(bytes));
        const QString received = answer.deltas.join("");
        ASSERT_EQ(answer.end, bytes < lastData ? "Connection closed" : "complete") << bytes;
        ASSERT_TRUE(text.startsWith(received)) << bytes;
        if (bytes >= whole.body().indexOf("\n\nevent: content_block_stop"))
            ASSERT_EQ(received, text) << bytes;
    }
}

TEST_F(AnthropicClientTest, ABrokenConnectionFailsAfterWhatArrived) {
    const ScriptedAnswer whole = ScriptedAnswer::deltas({"one", "two"});
    const Answer answer = run(whole.droppedAt(whole.pieces[0].size() + 10));
    EXPECT_EQ(answer.deltas, QStringList{"one"});
    EXPECT_EQ(answer.end, "Connection closed");
}

TEST_F(AnthropicClientTest, SkipsAMalformedDeltaAndFailsAtAnErrorEvent) {
    ScriptedAnswer script = ScriptedAnswer::deltas({"one", "two"});
    script.pieces.insert(1, "event: content_block_delta\r\ndata: {oops\r\n");
    script.pieces.insert(3, "event: error\r\ndata: overloaded %1\r\n\r\n");

    const Answer answer = run(script);
    EXPECT_EQ(answer.deltas, (QStringList{"one", "two"}));
    EXPECT_EQ(answer.end, "API error 200: overloaded %1");
}

TEST_F(AnthropicClientTest, ReportsAnErrorStatusWithABoundedBody) {
    const QByteArray longLine = QByteArray(10'000, 'x') + '\n';
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"a\n\nb", "a\nb\n"},
        {longLine + "more", longLine},
        {QByteArray{"x\n"}.repeated(600), QByteArray{"x\n"}.repeated(513)},
    };
    for (const auto& [sent, shown] : cases)
        EXPECT_EQ(run({.pieces = {sent}, .status = 529}).end, "API error 529: " + shown.toStdString());
}

TEST_F(AnthropicClientTest, ReadsTheKeyAndTheHostAtEachRequest) {
    const ScriptedAnswer fine = ScriptedAnswer::text("Fine.");
    qputenv("ANTHROPIC_API_KEY", "wrong");
    EXPECT_THAT(run(fine).end, StartsWith(R"(API error 401: {"error")"));

    qputenv("ANTHROPIC_API_KEY", "key\r\nX-Injected: 1");
    EXPECT_THAT(run(fine).end, StartsWith("An API key can only contain"));

    qputenv("ANTHROPIC_API_KEY", StandInMessagesServer::apiKey);
    qputenv("ANTHROPIC_BASE_URL", "http://127.0.0.1:1");
    EXPECT_THAT(run(fine).end, StartsWith("Network error: "));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(AnthropicClientTest, FollowsARedirectOnlyWithinItsHost) {
    auto moved = open(ScriptedAnswer::redirect("/v1/messages"));
    server.enqueue(ScriptedAnswer::text("Fine."));
    EXPECT_EQ(await(read(std::move(moved), {})).end, "complete");

    const StandInMessagesServer other;
    EXPECT_THAT(run(ScriptedAnswer::redirect(other.baseURL() + "/v1/messages")).end, StartsWith("Network error: "));
    EXPECT_TRUE(other.requests().isEmpty());
}

} // namespace
} // namespace tolva::test
