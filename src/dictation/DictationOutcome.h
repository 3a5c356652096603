#pragma once

#include <array>

namespace tolva {

/// What became of a delivered transcript.
enum class DictationOutcome {
    inserted,
    /// Put on the clipboard, as the user chose.
    copied,
    /// A paste was wanted, but there was no text field to take it. The text stays on the clipboard.
    copiedInstead,
};
constexpr auto rawValues(DictationOutcome) {
    return std::array{"inserted", "copied", "copiedInstead"};
}

} // namespace tolva
