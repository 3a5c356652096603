#pragma once

#include "ui/View.h"

namespace tolva {

class PromptDraft;
class PromptPersisting;

/// The icon, the name and the summary line.
QWidget* promptHeader(PromptDraft& draft);

/// The two texts that are sent to the model.
QWidget* promptTextsCard(PromptDraft& draft);

/// The model, the output, the alias, the hotkey and the visibility. The hotkey is stored at once, not in the draft.
QWidget* howItRunsCard(PromptDraft& draft, const PromptPersisting& prompts);

} // namespace tolva
