// The input is the body of a Messages response. It arrives over loopback, in two pieces.

#include "ai/AnthropicClient.h"
#include "ai/SSEParser.h"
#include "fuzz/support/Fuzzing.h"
#include "support/StandInMessagesServer.h"
#include "support/Wait.h"

namespace tolva::test {
namespace {

/// A client and its server, kept from one input to the next.
struct Service {
    Service() {
        qputenv("ANTHROPIC_BASE_URL", server.baseURL().toUtf8());
        qputenv("ANTHROPIC_API_KEY", StandInMessagesServer::apiKey);
    }

    StandInMessagesServer server;
    HTTPClient http;
    AnthropicClient client{http};
};

Task<QString> textOf(std::unique_ptr<DeltaStream> stream, std::stop_token stop) {
    QString text;
    while (const auto delta = co_await stream->next(stop)) {
        check(!delta->isEmpty(), "no delta is empty");
        text += *delta;
    }
    check(stream->outcome() || !stream->outcome().error().message.isEmpty(), "a failure has a message");
    co_return text;
}

/// The answer that the body holds, with its lines split in the plainest way.
QString textOf(QByteArray body) {
    SSEParser parser;
    QString text;
    for (const QByteArray& line : body.replace("\r\n", "\n").replace('\r', '\n').append('\n').split('\n')) {
        const auto event = parser.feed(QString::fromUtf8(line.constData(), line.size()));
        if (!event)
            continue;
        if (const auto* delta = std::get_if<SSEParser::ContentBlockDelta>(&*event))
            text += delta->text;
        if (std::holds_alternative<SSEParser::MessageStop>(*event) ||
            std::holds_alternative<SSEParser::ErrorEvent>(*event))
            break;
    }
    return text;
}

} // namespace

void fuzz(const QByteArray& input) {
    auto& service = reused<Service>();
    QByteArrayList pieces{input.left(input.size() / 2), input.mid(input.size() / 2)};
    pieces.removeAll({});
    service.server.enqueue({.pieces = pieces});
    const QString received = await(textOf(service.client.streamAction({}, "text", "model"), {}));
    check(received == textOf(input), "the deltas are those in the body");
}

} // namespace tolva::test
