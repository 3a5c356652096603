#include "sync/TolvaJSON.h"

#include "core/Dates.h"

#include <QJsonArray>

#include <charconv>
#include <cmath>

namespace tolva::TolvaJSON {
namespace {

constexpr double integersEnd = 1e15;
constexpr double smallestPlain = 1e-4;
constexpr double largestPlain = 0x1p53;

QString numberText(double number) {
    const double magnitude = std::abs(number);
    const bool isIntegral = number == std::round(number);
    if (isIntegral && magnitude < integersEnd)
        return QString::number(static_cast<qint64>(number));

    const bool isPlain = magnitude >= smallestPlain && magnitude <= largestPlain;
    std::array<char, 32> digits{};
    const auto format = isPlain ? std::chars_format::fixed : std::chars_format::scientific;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number, format).ptr;
    return QString::fromLatin1(digits.data(), end - digits.data()) + (isPlain && isIntegral ? ".0" : "");
}

/// By the scalar values of the composed form, which is the order of its UTF-8 bytes.
QStringList sortedKeys(const QJsonObject& object) {
    std::vector<std::pair<QByteArray, QString>> keys;
    for (const QString& key : object.keys())
        keys.emplace_back(key.normalized(QString::NormalizationForm_C).toUtf8(), key);
    std::ranges::sort(keys);
    QStringList sorted;
    for (const auto& [composed, key] : keys)
        sorted.append(key);
    return sorted;
}

void append(QString& text, const QJsonValue& value) {
    const char* separator = "";
    switch (value.type()) {
    case QJsonValue::Bool: text += value.toBool() ? "true" : "false"; break;
    case QJsonValue::Double: text += numberText(value.toDouble()); break;
    case QJsonValue::String: text.append('"').append(value.toString()).append('"'); break;
    case QJsonValue::Array:
        text += '[';
        for (const QJsonArray array = value.toArray(); const auto& element : array)
            append(text += std::exchange(separator, ","), element);
        text += ']';
        break;
    case QJsonValue::Object:
        text += '{';
        for (const QJsonObject object = value.toObject(); const QString& key : sortedKeys(object))
            append(text.append(std::exchange(separator, ",")).append(key).append(':'), object[key]);
        text += '}';
        break;
    case QJsonValue::Null:
    case QJsonValue::Undefined: text += "null";
    }
}

} // namespace

QString canonicalString(const QJsonValue& value) {
    QString text;
    append(text, value);
    return text;
}

std::optional<qint64> truncated(const QJsonValue& value) {
    const bool fits = value.isDouble() && std::abs(value.toDouble()) < 0x1p63;
    return fits ? std::optional{static_cast<qint64>(value.toDouble())} : std::nullopt;
}

std::optional<QDateTime> date(const QJsonValue& value) {
    return Dates::parseIso(value.toString());
}

} // namespace tolva::TolvaJSON
