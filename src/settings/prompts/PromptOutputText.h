#pragma once

#include "prompts/AIAction.h"

namespace tolva {

/// What becomes of a prompt's answer, in a sentence.
inline QString outputExplanation(PromptOutput output) {
    switch (output) {
    case PromptOutput::review: return "The result opens in the overlay so you can read it before applying.";
    case PromptOutput::replace: return "The result is pasted over your selection as soon as it finishes.";
    case PromptOutput::copy: return "The result lands on your clipboard — nothing is pasted.";
    }
    Q_UNREACHABLE();
}

} // namespace tolva
