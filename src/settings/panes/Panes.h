#pragma once

// The panes that keep no state of their own: their controls are bound to settings or to a model.

#include "settings/SettingsServices.h"

class QWidget;

namespace tolva {

class PromptPersisting;

QWidget* generalTab(const PromptPersisting& prompts, const Navigate& navigate);
QWidget* sharingTab(SharePreferencesModel& model);
QWidget* dictationTab(const Navigate& navigate);
QWidget* recordingTab(const Navigate& navigate);
QWidget* screenshotsTab(const Navigate& navigate);
QWidget* tolvaBarTab(const Navigate& navigate);
QWidget* quickActionsTab(const Navigate& navigate);
QWidget* quickChatTab(const Navigate& navigate);
QWidget* modelsTab();
QWidget* aboutSection(UpdateChecking& updater);

} // namespace tolva
