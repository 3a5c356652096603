#pragma once

#include "core/Json.h"

#include <QUuid>

#include <optional>

/// Identifiers in the form that files and peers use: 36 characters, upper case, no braces.
namespace tolva::UUID {

QString text(const QUuid& id);

/// Accepts exactly the hyphenated form, in either case.
std::optional<QUuid> parse(const QString& text);

/// The version-5 identifier of a name: the same on every computer.
QUuid nameBased(const QUuid& nameSpace, const QString& name);

inline constexpr QUuid urlNamespace{0x6ba7b811, 0x9dad, 0x11d1, 0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};

/// The namespace of the built-in prompts. Installations that sync must agree on it, so it never changes.
QUuid promptsNamespace();

} // namespace tolva::UUID

template <>
struct tolva::JsonCoding<QUuid> {
    static QJsonValue encode(const QUuid& id) { return UUID::text(id); }
    static std::optional<QUuid> decode(const QJsonValue& json) { return UUID::parse(json.toString()); }
};
