#include "platform/SpeechService.h"

#include "core/Logger.h"
#include "platform/SerialWorker.h"

#include <QScopeGuard>

#include <speech-dispatcher/libspeechd.h>

namespace tolva::SpeechService {
namespace {

const Logger logger{"Speaker"};

using MessageID = size_t;

/// The latest text to be handed over. Its end may be announced before its identifier is known.
struct Utterance {
    std::optional<MessageID> id;
    QList<MessageID> endedMessages;
    Completion<> ended;

    void endIfAnnounced() const {
        if (id && endedMessages.contains(*id))
            ended.resolve();
    }
};

// The main thread's.
std::shared_ptr<Utterance> current;
// The worker's.
SPDConnection* connection = nullptr;

SerialWorker& worker() {
    static SerialWorker& instance = SerialWorker::create();
    return instance;
}

void announceEnd(MessageID id, size_t, SPDNotificationType) {
    onMainThread([id] {
        if (const auto utterance = current) {
            utterance->endedMessages << id;
            utterance->endIfAnnounced();
        }
    });
}

bool connect() {
    char* reason = nullptr;
    connection = spd_open2("Tolva", "main", nullptr, SPD_MODE_THREADED, nullptr, true, &reason);
    if (connection) {
        connection->callback_end = connection->callback_cancel = announceEnd;
        spd_set_notification_on(connection, SPD_END);
        spd_set_notification_on(connection, SPD_CANCEL);
    } else {
        logger.error("No speech service: " + QString::fromUtf8(reason).simplified());
    }
    std::free(reason);
    return connection;
}

std::optional<MessageID> send(const QString& text, const QString& language) {
    spd_cancel(connection);
    spd_set_language(connection, language.toUtf8().constData());
    if (const int id = spd_say(connection, SPD_TEXT, text.toUtf8().constData()); id >= 0)
        return id;
    spd_close(std::exchange(connection, nullptr));
    return std::nullopt;
}

/// An open connection may belong to a service that has quit since.
std::optional<MessageID> sendReconnecting(const QString& text, const QString& language) {
    if (const auto id = connection ? send(text, language) : std::nullopt)
        return id;
    return connect() ? send(text, language) : std::nullopt;
}

void silence() {
    if (connection)
        spd_cancel(connection);
}

} // namespace

Task<> say(QString text, QString language, std::stop_token stop) {
    const auto utterance = std::make_shared<Utterance>();
    if (const auto previous = std::exchange(current, utterance))
        previous->ended.resolve();
    const auto cleanUp = qScopeGuard([&] {
        if (current != utterance)
            return;
        current.reset();
        if (stop.stop_requested())
            worker().post(silence);
    });

    utterance->id = co_await worker().run([text, language] { return sendReconnecting(text, language); }, stop);
    if (!utterance->id)
        co_return;
    utterance->endIfAnnounced();
    co_await utterance->ended.wait(stop);
}

} // namespace tolva::SpeechService
