#include "support/ScriptedAnswer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tolva::test {
namespace {

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray event(const QString& type, QJsonObject data = {}) {
    data["type"] = type;
    return "event: " + type.toUtf8() + "\ndata: " + compact(data) + "\n\n";
}

QByteArray textDelta(const QString& text) {
    return event("content_block_delta", {{"index", 0}, {"delta", QJsonObject{{"type", "text_delta"}, {"text", text}}}});
}

QByteArray opening() {
    return event("message_start", {{"message", QJsonObject{{"type", "message"}, {"role", "assistant"}}}}) +
           event("content_block_start",
                 {{"index", 0}, {"content_block", QJsonObject{{"type", "text"}, {"text", ""}}}}) +
           event("ping");
}

QByteArray ending(const QString& stopReason) {
    return event("content_block_stop", {{"index", 0}}) +
           event("message_delta", {{"delta", QJsonObject{{"stop_reason", stopReason}}}}) + event("message_stop");
}

} // namespace

ScriptedAnswer ScriptedAnswer::deltas(const QStringList& deltas, const QString& stopReason) {
    ScriptedAnswer answer;
    for (const QString& delta : deltas)
        answer.pieces.append(textDelta(delta));
    answer.pieces.append(ending(stopReason));
    answer.pieces.first().prepend(opening());
    return answer;
}

ScriptedAnswer ScriptedAnswer::text(const QString& text, const QString& stopReason) {
    const QRegularExpression wordStart("(?<=\\s)(?=\\S)");
    return deltas(text.split(wordStart, Qt::SkipEmptyParts), stopReason);
}

ScriptedAnswer ScriptedAnswer::failure(int status, const QString& type, const QString& message) {
    return {.pieces = {compact({{"type", "error"}, {"error", QJsonObject{{"type", type}, {"message", message}}}})},
            .status = status};
}

ScriptedAnswer ScriptedAnswer::redirect(const QString& location) {
    return {.status = 307, .location = location};
}

ScriptedAnswer ScriptedAnswer::held() const {
    ScriptedAnswer answer = *this;
    answer.isHeld = true;
    return answer;
}

ScriptedAnswer ScriptedAnswer::paced(std::chrono::milliseconds betweenPieces) const {
    ScriptedAnswer answer = *this;
    answer.pause = betweenPieces;
    return answer;
}

ScriptedAnswer ScriptedAnswer::cutAt(qsizetype bytes) const {
    ScriptedAnswer answer = *this;
    answer.pieces.clear();
    for (const QByteArray& piece : pieces) {
        if (bytes <= 0)
            break;
        answer.pieces.append(piece.left(bytes));
        bytes -= piece.size();
    }
    return answer;
}

ScriptedAnswer ScriptedAnswer::droppedAt(qsizetype bytes) const {
    ScriptedAnswer answer = cutAt(bytes);
    answer.dropsConnection = true;
    return answer;
}

} // namespace tolva::test
