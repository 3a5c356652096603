#pragma once

#include "ui/SettingsSection.h"

#include <functional>

namespace tolva {

class ConversationStore;
class DictationHistoryStore;
class PromptStore;
class SharePreferencesModel;
class TolvaAccountModel;
class TolvaSyncEngine;
class UpdateChecking;

/// The models that the panes show and edit.
struct SettingsServices {
    PromptStore& prompts;
    ConversationStore& conversations;
    DictationHistoryStore& dictations;
    TolvaAccountModel& account;
    TolvaSyncEngine& sync;
    SharePreferencesModel& sharePreferences;
    UpdateChecking& updater;
};

/// Takes the window to another section, as a click in the sidebar does.
using Navigate = std::function<void(SettingsSection)>;

} // namespace tolva
