#include "ai/SSEParser.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <utility>

namespace tolva {
namespace {

std::optional<QString> fieldValue(QStringView line, QStringView prefix) {
    if (!line.startsWith(prefix))
        return std::nullopt;
    return line.sliced(prefix.size()).trimmed().toString();
}

bool isAbsent(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

SSEParser::Event decodeDelta(const QString& data) {
    const QJsonDocument frame = QJsonDocument::fromJson(data.toUtf8());
    const QJsonValue index = frame["index"];
    const QJsonValue delta = frame["delta"];
    const QJsonValue text = delta["text"];
    const bool isWellFormed = frame["type"].isString() && (isAbsent(index) || index.isDouble()) &&
                              delta["type"].isString() && (isAbsent(text) || text.isString());
    if (!isWellFormed)
        return SSEParser::MalformedDelta{data};
    return SSEParser::ContentBlockDelta{text.toString()};
}

} // namespace

std::optional<SSEParser::Event> SSEParser::feed(QStringView line) {
    if (line.isEmpty())
        return flush();

    if (auto name = fieldValue(line, u"event:")) {
        auto completed = flush();
        m_currentEvent = std::move(name);
        return completed;
    }

    if (const auto data = fieldValue(line, u"data:")) {
        if (!m_currentData.isEmpty())
            m_currentData += '\n';
        m_currentData += *data;
    }
    return std::nullopt;
}

std::optional<SSEParser::Event> SSEParser::flush() {
    const auto name = std::exchange(m_currentEvent, std::nullopt);
    const QString data = std::exchange(m_currentData, {});
    if (!name || data.isEmpty())
        return std::nullopt;

    if (*name == "content_block_delta")
        return decodeDelta(data);
    if (*name == "message_stop")
        return MessageStop{};
    if (*name == "error")
        return ErrorEvent{data};
    return Other{*name, data};
}

} // namespace tolva
