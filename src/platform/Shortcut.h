#pragma once

#include <QKeySequence>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace tolva {

/// A key combination: one key, named by what it types without Shift, and any of Ctrl, Alt, Shift and Super.
struct Shortcut {
    /// The modifiers that count, in the order they are shown. `Qt::MetaModifier` is Super.
    static constexpr std::array allModifiers{Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier, Qt::MetaModifier};

    /// The key's symbol, in lower case.
    uint32_t key = 0;
    Qt::KeyboardModifiers modifiers;

    /// Reads the stored form, such as "Super+Shift+D".
    static std::optional<Shortcut> fromString(const QString& text);
    /// The combination that a key press makes; none for a modifier key by itself.
    static std::optional<Shortcut> fromKeyEvent(const QKeyEvent& event);
    /// "Ctrl", "Alt", "Shift" or "Super".
    static QString modifierLegend(Qt::KeyboardModifier modifier);

    /// The stored form.
    QString toString() const;
    QKeySequence toKeySequence() const;

    /// What is printed on the key: "D", "Space", "F5", "←".
    QString keyLegend() const;
    /// One legend per key cap: the modifiers, then the key.
    QStringList legends() const;
    /// The combination within a sentence or a tooltip.
    QString displayText() const;
    bool isFunctionKey() const;

    bool operator==(const Shortcut&) const = default;
};

} // namespace tolva
