#pragma once

#include "prompts/AIAction.h"

namespace tolva {

/// How one `PromptOutput` is presented.
struct PromptOutputText {
    const char* title;
    const char* icon;
    const char* explanation;
};

inline PromptOutputText outputText(PromptOutput output) {
    switch (output) {
    case PromptOutput::review:
        return {"Show in Tolva", "rectangle.and.text.magnifyingglass",
                "The result opens in the overlay so you can read it before applying."};
    case PromptOutput::replace:
        return {"Replace selection", "arrow.left.arrow.right",
                "The result is pasted over your selection as soon as it finishes."};
    case PromptOutput::copy:
        return {"Copy to clipboard", "doc.on.clipboard", "The result lands on your clipboard — nothing is pasted."};
    }
    Q_UNREACHABLE();
}

/// What becomes of a prompt's answer, in a sentence.
inline QString outputExplanation(PromptOutput output) {
    return outputText(output).explanation;
}

} // namespace tolva
