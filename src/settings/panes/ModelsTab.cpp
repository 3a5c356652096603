#include "settings/panes/Panes.h"

#include "ai/AnthropicConfig.h"
#include "core/PreferencesManager.h"
#include "settings/controls/APIKeyRow.h"
#include "ui/Kit.h"

namespace tolva {

QWidget* modelsTab() {
    Choices<QString> models;
    for (const char* id : knownModelIDs)
        models.append(Choice<QString>{id, id});
    const Views rows{Row{"Model", popUp(PreferencesManager::anthropicModel, models)}, new APIKeyRow};
    return new SettingsForm{"Models", {SettingsCard{"Language Model", "Powers Quick Chat and prompt actions.", rows}}};
}

} // namespace tolva
