#pragma once

// Enumerations that are stored as text. An enumeration lists its texts once, in the order of its cases:
//
//     enum class QuickActionsStyle { toolbar, dot };
//     constexpr auto rawValues(QuickActionsStyle) { return std::array{"toolbar", "dot"}; }

#include <QString>

#include <array>
#include <optional>

namespace tolva {

template <class E>
concept RawRepresentable = std::is_enum_v<E> && requires(E value) { rawValues(value); };

template <RawRepresentable E>
constexpr auto allCases() {
    std::array<E, rawValues(E{}).size()> cases{};
    for (std::size_t i = 0; i < cases.size(); ++i)
        cases[i] = static_cast<E>(i);
    return cases;
}

template <RawRepresentable E>
QString rawValue(E value) {
    return rawValues(value)[static_cast<std::size_t>(value)];
}

/// The case with exactly this text.
template <RawRepresentable E>
std::optional<E> fromRawValue(const QString& text) {
    for (const E value : allCases<E>())
        if (rawValue(value) == text)
            return value;
    return std::nullopt;
}

} // namespace tolva
