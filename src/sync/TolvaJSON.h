#pragma once

#include <QJsonObject>

namespace tolva {

/// The content of one synced item.
using SyncPayload = QJsonObject;

namespace TolvaJSON {

/// The text from which fingerprints are made: keys sorted and bare, texts unescaped, no white space. It is not JSON.
QString canonicalString(const QJsonValue& value);

/// A number cut toward zero. Nothing for any other value, or for one beyond 64 bits.
std::optional<qint64> truncated(const QJsonValue& value);

/// The date in a payload's date text.
std::optional<QDateTime> date(const QJsonValue& value);

} // namespace TolvaJSON
} // namespace tolva
