// The quick chat panel with a history of 5,000 conversations of 10 messages, against none, and with an answer that is
// one huge line.

#include "bench/support/Report.h"
#include "quickchat/QuickChatPanel.h"
#include "support/ChatHistory.h"
#include "support/DesktopTest.h"
#include "support/QuickChatRig.h"

#include <QBuffer>
#include <QLineEdit>
#include <QRandomGenerator>

namespace tolva::bench {
namespace {

using namespace test;

constexpr int conversationCount = 5000;
constexpr int openings = 21;
constexpr int flushCount = 250;
/// A little more than the time between two flushes, so that each delta gets its own.
constexpr auto pauseBetweenDeltas = 45ms;
/// Longer than any of the panel's animations.
constexpr auto settlingTime = 500ms;
/// Enough for the history to be read, and for a change to be written.
constexpr auto storeTime = 3s;
constexpr Milliseconds longestStall = 50ms;

class QuickChat : public DesktopTest {
protected:
    struct Figures {
        Milliseconds opening;
        Milliseconds flush;
    };

    Figures measureWith(const QList<Conversation>& history) {
        const RunningTolva tolva{desktop(),
                                 {.files = {{"conversations.json", conversationsFile(history)}},
                                  .environment = {{"ANTHROPIC_BASE_URL", server.baseURL()},
                                                  {"ANTHROPIC_API_KEY", StandInMessagesServer::apiKey}}}};
        runFor(storeTime);
        const Milliseconds opening = medianOf(openings, [&] {
            const Milliseconds time = open(tolva);
            desktop().press("Escape");
            runFor(settlingTime);
            return time;
        });
        return {opening, costOfFlush(tolva)};
    }

private:
    Milliseconds open(const RunningTolva& tolva) {
        const auto start = Clock::now();
        desktop().press("super+shift+d");
        return timeUntil(
            [&] {
                const auto window = desktop().screen().focusedWindow();
                return window && window->pid == tolva.pid();
            },
            start);
    }

    /// With its share of the writes that go on during a long answer.
    Milliseconds costOfFlush(const RunningTolva& tolva) {
        server.answerChat(ScriptedAnswer::deltas(QStringList(flushCount + 1, "**some** more words ")).held(), "Title");
        open(tolva);
        desktop().press("a Return");
        runFor(storeTime);
        const Milliseconds before = cpuTime(tolva.pid());
        for (int flush = 0; flush < flushCount; ++flush) {
            server.release();
            runFor(pauseBetweenDeltas);
        }
        return (cpuTime(tolva.pid()) - before) / flushCount;
    }

protected:
    StandInMessagesServer server;
};

TEST_F(QuickChat, OpeningAndStreaming) {
    const Figures empty = measureWith({});
    const Figures full = measureWith(chatHistory(conversationCount));
    reportRatio("hotkey to a panel that takes typing, against an empty history", full.opening, empty.opening,
                atMost(1.5));
    reportRatio("processor time of a flush, against an empty history", full.flush, empty.flush, atMost(1.5));
}

/// Whatever an answer holds, Escape and the hotkey are answered at once.
constexpr Milliseconds longestReaction = 250ms;
constexpr qsizetype hugeLine = 5'000'000;
/// So that the line arrives in about a second.
constexpr qsizetype charactersPerDelta = 20'000;
constexpr auto pauseBetweenHugeDeltas = 4ms;
/// Some of the line has been shown by then.
constexpr auto beforeInterrupting = 400ms;
const QString stoppedAnswer = "chat stream cancelled";

/// The panel shows an answer of one line without a break, of words or of one unbroken token.
TEST_F(QuickChat, AnswersEscapeWhileAHugeLineStreamsIn) {
    const RunningTolva tolva{desktop(),
                             {.environment = {{"ANTHROPIC_BASE_URL", server.baseURL()},
                                              {"ANTHROPIC_API_KEY", StandInMessagesServer::apiKey}}}};
    const auto open = [&] {
        desktop().press("super+shift+d");
        requireThat("the panel takes typing", [&] {
            const auto window = desktop().screen().focusedWindow();
            return window && window->pid == tolva.pid();
        });
    };
    const auto ask = [&](const ScriptedAnswer& answer) {
        server.answerChat(answer, "Title");
        const qsizetype asked = server.chatRequests().size();
        open();
        desktop().press("a Return");
        requireThat("the answer has begun", [&] { return server.chatRequests().size() > asked; });
    };
    const auto timeToClose = [&](const QString& keys) {
        const auto start = Clock::now();
        desktop().press(keys);
        return timeUntil([&] { return tolva.windows().isEmpty(); }, start);
    };

    for (const auto& [name, unit] : {std::pair{"words", QString{"lorem ipsum dolor sit amet "}}, {"a token", "x"}}) {
        const QString line = unit.repeated(hugeLine / unit.size());
        QStringList deltas;
        for (qsizetype start = 0; start < line.size(); start += charactersPerDelta)
            deltas.append(line.mid(start, charactersPerDelta));
        const ScriptedAnswer answer = ScriptedAnswer::deltas(deltas).paced(pauseBetweenHugeDeltas);

        ask(answer);
        runFor(beforeInterrupting);
        const qsizetype stopped = tolva.log().count(stoppedAnswer);
        const auto start = Clock::now();
        desktop().press("Escape");
        // Unless it has all arrived by then, which leaves only the panel to close.
        const auto hasReacted = [&] { return tolva.log().count(stoppedAnswer) > stopped || tolva.windows().isEmpty(); };
        report(QString{"Escape stopping an answer of a huge line of %1"}.arg(name), timeUntil(hasReacted, start),
               longestReaction);
        if (!tolva.windows().isEmpty())
            report(QString{"Escape then closing the panel, %1"}.arg(name), timeToClose("Escape"), longestReaction);

        ask(answer);
        runFor(storeTime);
        report(QString{"the hotkey closing it once all has arrived, %1"}.arg(name), timeToClose("super+shift+d"),
               longestReaction);
    }
}

QByteArray photo() {
    QImage noise{500, 375, QImage::Format_RGB32};
    QRandomGenerator{}.fillRange(reinterpret_cast<quint32*>(noise.bits()), noise.width() * noise.height());
    QByteArray bytes;
    QBuffer buffer{&bytes};
    noise.scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(&buffer, "JPEG", 92);
    return bytes;
}

/// Inside this program, where it sees the main thread.
TEST(QuickChatPanel, Stalls) {
    QuickChatRig chat;
    const Conversation longOne = chatHistory(1, 500).first();
    chat.store.replaceAll(chatHistory(conversationCount));
    chat.store.upsert(longOne);
    const QByteArray jpeg = photo();
    QuickChatPanel panel;
    panel.present(chat.model);
    runFor(storeTime);

    const auto reportStall = [](const QString& what, const std::function<void()>& work) {
        const StallMonitor stalls;
        work();
        runFor(settlingTime);
        report("longest stall while " + what, stalls.longest(), longestStall);
    };
    reportStall("opening the history", [&] { chat.model.toggleHistory(); });
    reportStall("searching it", [&] {
        for (const QChar letter : QString{"conversation 4999"}) {
            panel.findChild<QLineEdit*>()->insert(letter);
            runFor(80ms);
        }
    });
    reportStall("opening a conversation of 500 messages", [&] { chat.model.select(longOne.id); });
    reportStall("sending five photos, and saving", [&] {
        for (int count = 0; count < 5; ++count)
            chat.model.attachments().add({jpeg, "image/jpeg"});
        chat.ask("What are these?");
        requireThat("they have been sent", [&] { return !chat.server.requests().isEmpty(); });
        runFor(storeTime);
    });
}

} // namespace
} // namespace tolva::bench
