#pragma once

#include "markdown/MarkdownDocument.h"

namespace tolva {

/// What the reader has selected of a text, and how a drag extends it.
class TextSelection {
public:
    /// What one, two and three clicks select.
    enum class Unit { character, word, line };

    TextRange range() const { return m_range; }

    void select(TextRange range);
    void begin(QStringView text, qsizetype offset, Unit unit);
    /// Selects from where it began to `offset`, in whole units.
    void extendTo(QStringView text, qsizetype offset);
    /// Stays on the same words when the text changes, as when a closing mark makes an opening one before them vanish.
    void follow(QStringView before, QStringView after);

private:
    TextRange m_anchor;
    TextRange m_range;
    Unit m_unit = Unit::character;
};

} // namespace tolva
