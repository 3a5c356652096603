#pragma once

#include <QByteArrayList>
#include <QStringList>

#include <chrono>

namespace tolva::test {

/// What the stand-in Messages server does with one request.
struct ScriptedAnswer {
    /// The body, in the pieces in which it is sent.
    QList<QByteArray> pieces{};
    int status = 200;
    QString location{};
    /// Each piece waits for `StandInMessagesServer::release`.
    bool isHeld = false;
    std::chrono::milliseconds pause{0};
    bool dropsConnection = false;

    /// A well-formed answer: one piece for each delta, and a last one that ends the message.
    static ScriptedAnswer deltas(const QStringList& deltas, const QString& stopReason = "end_turn");
    /// A well-formed answer with one delta for each word.
    static ScriptedAnswer text(const QString& text, const QString& stopReason = "end_turn");
    /// An error status with the API's error object.
    static ScriptedAnswer failure(int status, const QString& type, const QString& message);
    static ScriptedAnswer redirect(const QString& location);

    ScriptedAnswer held() const;
    ScriptedAnswer paced(std::chrono::milliseconds betweenPieces) const;
    /// The body ends in good order after so many bytes.
    ScriptedAnswer cutAt(qsizetype bytes) const;
    /// The connection breaks after so many bytes of the body.
    ScriptedAnswer droppedAt(qsizetype bytes) const;

    QByteArray body() const { return pieces.join(); }
};

} // namespace tolva::test
