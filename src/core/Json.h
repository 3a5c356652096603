#pragma once

#include "core/RawValue.h"
#include "core/Result.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <concepts>
#include <optional>

namespace tolva {

/// Parses any JSON value.
Result<QJsonValue> parseJson(const QByteArray& text);

/// The compact text of any JSON value, with object keys sorted.
QByteArray jsonText(const QJsonValue& value);

/// Strict conversion between a type and JSON: `decode` gives nothing for a value of another type. A record joins in
/// by having `QJsonObject toJson() const` and `static std::optional<T> fromJson(const QJsonObject&)`.
template <class T>
struct JsonCoding {
    static QJsonValue encode(const T& record) { return record.toJson(); }
    static std::optional<T> decode(const QJsonValue& json) {
        return json.isObject() ? T::fromJson(json.toObject()) : std::nullopt;
    }
};

template <class T>
QJsonValue encodeJson(const T& value) {
    return JsonCoding<T>::encode(value);
}

template <class T>
std::optional<T> decodeJson(const QJsonValue& json) {
    return JsonCoding<T>::decode(json);
}

template <>
struct JsonCoding<bool> {
    static QJsonValue encode(bool value) { return value; }
    static std::optional<bool> decode(const QJsonValue& json) {
        return json.isBool() ? std::optional{json.toBool()} : std::nullopt;
    }
};

template <>
struct JsonCoding<double> {
    static QJsonValue encode(double value) { return value; }
    static std::optional<double> decode(const QJsonValue& json) {
        return json.isDouble() ? std::optional{json.toDouble()} : std::nullopt;
    }
};

template <std::signed_integral T>
struct JsonCoding<T> {
    static QJsonValue encode(T value) { return qint64{value}; }
    static std::optional<T> decode(const QJsonValue& json) {
        // Only a whole number gives the same answer whatever the fallback.
        const qint64 value = json.toInteger(0);
        return value == json.toInteger(1) && std::in_range<T>(value) ? std::optional{static_cast<T>(value)}
                                                                     : std::nullopt;
    }
};

template <>
struct JsonCoding<QString> {
    static QJsonValue encode(const QString& value) { return value; }
    static std::optional<QString> decode(const QJsonValue& json) {
        return json.isString() ? std::optional{json.toString()} : std::nullopt;
    }
};

template <>
struct JsonCoding<QJsonObject> {
    static QJsonValue encode(const QJsonObject& value) { return value; }
    static std::optional<QJsonObject> decode(const QJsonValue& json) {
        return json.isObject() ? std::optional{json.toObject()} : std::nullopt;
    }
};

template <RawRepresentable E>
struct JsonCoding<E> {
    static QJsonValue encode(E value) { return rawValue(value); }
    static std::optional<E> decode(const QJsonValue& json) {
        return json.isString() ? fromRawValue<E>(json.toString()) : std::nullopt;
    }
};

/// An empty optional is an absent key; `null` reads as one too.
template <class T>
struct JsonCoding<std::optional<T>> {
    static QJsonValue encode(const std::optional<T>& value) {
        return value ? encodeJson(*value) : QJsonValue{QJsonValue::Undefined};
    }
    static std::optional<std::optional<T>> decode(const QJsonValue& json) {
        if (json.isUndefined() || json.isNull())
            return std::make_optional(std::optional<T>{});
        auto value = decodeJson<T>(json);
        return value ? std::make_optional(std::move(value)) : std::nullopt;
    }
};

/// A list decodes only when every element does.
template <class T>
struct JsonCoding<QList<T>> {
    static QJsonValue encode(const QList<T>& values) {
        QJsonArray array;
        for (const T& value : values)
            array.append(encodeJson(value));
        return array;
    }
    static std::optional<QList<T>> decode(const QJsonValue& json) {
        if (!json.isArray())
            return std::nullopt;
        const QJsonArray array = json.toArray();
        QList<T> values;
        values.reserve(array.size());
        for (const auto& element : array) {
            auto value = decodeJson<T>(element);
            if (!value)
                return std::nullopt;
            values.append(std::move(*value));
        }
        return values;
    }
};

/// Decodes one field of a record into its member, and says whether it could:
/// `readField(json, "id", entry.id) && readField(json, "title", entry.title)`.
template <class T>
bool readField(const QJsonObject& object, const char* key, T& member) {
    auto value = decodeJson<T>(object.value(QLatin1StringView{key}));
    if (value)
        member = std::move(*value);
    return value.has_value();
}

/// Encodes one field of a record. An empty optional leaves the key out.
template <class T>
void writeField(QJsonObject& object, const char* key, const T& member) {
    object.insert(QLatin1StringView{key}, encodeJson(member));
}

} // namespace tolva
