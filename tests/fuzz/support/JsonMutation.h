#pragma once

#include <QJsonValue>
#include <QRandomGenerator>

namespace tolva::test {

using TextMutation = QString (*)(const QString&);

/// `json` with one value changed, removed or repeated. Changing bytes instead would seldom get past the parser.
QJsonValue mutatedJson(const QJsonValue& json, QRandomGenerator& random, TextMutation mutatedText);

} // namespace tolva::test
