#pragma once

#include "dictation/DictationOutcome.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tolva {

/// One remembered transcript.
struct DictationHistoryEntry {
    QString id;
    QString text;
    DictationOutcome outcome = DictationOutcome::inserted;
    QDateTime createdAt;

    /// The first line, for a row of a list.
    QString preview() const;

    QJsonObject toJson() const;
    static std::optional<DictationHistoryEntry> fromJson(const QJsonObject& json);

    bool operator==(const DictationHistoryEntry&) const = default;
};

} // namespace tolva
