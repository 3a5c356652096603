// Runs the stand-in Messages server and gateway by hand, so that Tolva can be tried without an API key or a gateway.

#include "support/StandInGateway.h"
#include "support/StandInMessagesServer.h"

#include <QRegularExpression>

#include <csignal>
#include <cstdio>
#include <exception>

namespace tolva::test {
namespace {

using namespace std::chrono_literals;

constexpr int defaultPort = 14100;
constexpr int gatewayPort = 14000;
constexpr int panelPort = 8787;
constexpr auto pauseBetweenWords = 35ms;
constexpr qsizetype longestEcho = 600;

constexpr auto chatAnswer = R"(## A canned answer

This comes from the **stand-in server**, not from a model, so it is the same whatever you ask. It shows how an answer is drawn:

- *emphasis*, **strong text** and `inline code`
- lists, tables and headings
- code with highlighting

```python
def word_count(text: str) -> int:
    # Any run of whitespace separates two words.
    return len(text.split())

print(word_count("Select, run a prompt, replace."))
```

For real answers, start Tolva as usual and enter an API key under Settings, Models.)";

constexpr auto taskAnswer = R"(## 1. The export stops at 1,000 rows

**What is broken:** large reports end after the first page, without an error.

- `next_cursor` is read but never sent back
- **Small exports must not be affected**

```sh
curl "localhost:8080/reports/42/export?cursor=$NEXT"
```

*This is a canned answer from the stand-in server.*)";

/// Keyed by a phrase of the system prompt.
constexpr std::pair<const char*, const char*> cannedAnswers[] = {
    {"very short chat titles", "A Canned Conversation"},
    {"Turkish the user's text", "Bu, yedek sunucudan gelen hazır bir yanıttır.\n\n**Advanced Vocabulary:**\n\n"
                                "- **canned**: önceden hazırlanmış\n  Example: *The stand-in gives a canned answer.*"},
    {"JIRA task title", "Replace Canned Answers With a Real API Key"},
    {"engineering notes", taskAnswer},
    {"professional tone", "Thank you for your message. Please note that this is a **canned answer** from the stand-in "
                          "server; with an API key, your own text would appear here in a professional tone."},
};

/// The text with single spaces, capitals where sentences begin and a full stop: enough to see a replacement happen.
QString tidied(QString text) {
    text.remove(QRegularExpression("^(You will edit|Please translate to english) this text: "));
    text = text.left(longestEcho).simplified();
    text.replace(QRegularExpression(R"(\bi\b)"), "I");
    for (const auto& match : QRegularExpression(R"((?:^|[.!?] )(\p{Ll}))").globalMatch(text))
        text[match.capturedStart(1)] = text[match.capturedStart(1)].toUpper();
    return text.isEmpty() || text.back().isPunct() ? text : text + '.';
}

QString answerText(const MessagesRequest& request) {
    const QString system = request.system();
    for (const auto& [phrase, answer] : cannedAnswers) {
        if (system.contains(phrase))
            return answer;
    }
    return system.contains("only the transformed content") ? tidied(request.lastMessageText()) : chatAnswer;
}

void serveUntilInterrupted(int port) {
    // Blocked before the server starts its threads, which inherit the mask.
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGINT);
    sigaddset(&quitSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &quitSignals, nullptr);

    StandInMessagesServer server(port);
    server.setResponder([](const MessagesRequest& request) {
        return ScriptedAnswer::text(answerText(request)).paced(pauseBetweenWords);
    });
    const bool picksPorts = port == LoopbackServer::anyPort;
    const StandInGateway gateway(picksPorts ? port : gatewayPort, picksPorts ? port : panelPort);

    QStringList variables = server.environment().toStringList();
    for (const auto& [name, value] : gateway.environment().toStdMap())
        variables.append(name + '=' + value);
    std::printf("The stand-ins are listening. Answers and transcripts are canned, and uploads last until they stop.\n"
                "Start Tolva in another terminal with\n\n    %s scripts/run\n\nCtrl+C stops the stand-ins.\n",
                qPrintable(variables.join(' ')));
    std::fflush(stdout);

    int received = 0;
    sigwait(&quitSignals, &received);
}

} // namespace
} // namespace tolva::test

int main(int argc, char** argv) {
    bool isNumber = true;
    const int port = argc > 1 ? QByteArray(argv[1]).toUShort(&isNumber) : tolva::test::defaultPort;
    if (argc > 2 || !isNumber) {
        std::fprintf(stderr, "Usage: %s [port]\nThe Messages port is %d by default; 0 picks free ports for all.\n",
                     argv[0], tolva::test::defaultPort);
        return 2;
    }
    try {
        tolva::test::serveUntilInterrupted(port);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
