#include "dictation/DictationHistoryEntry.h"

#include "core/Dates.h"
#include "core/Json.h"

#include <QRegularExpression>

namespace tolva {

QString DictationHistoryEntry::preview() const {
    static const QRegularExpression line{R"(\V+)"};
    return line.match(text).captured().trimmed();
}

QJsonObject DictationHistoryEntry::toJson() const {
    return {{"id", id}, {"text", text}, {"outcome", encodeJson(outcome)}, {"createdAt", encodeJson(createdAt)}};
}

std::optional<DictationHistoryEntry> DictationHistoryEntry::fromJson(const QJsonObject& json) {
    DictationHistoryEntry entry;
    const bool isWhole = readField(json, "id", entry.id) && readField(json, "text", entry.text) &&
                         readField(json, "outcome", entry.outcome) && readField(json, "createdAt", entry.createdAt);
    return isWhole ? std::optional{entry} : std::nullopt;
}

} // namespace tolva
