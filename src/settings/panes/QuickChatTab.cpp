#include "settings/panes/Panes.h"

#include "core/PreferencesManager.h"
#include "onboarding/demos/FeatureExplainer.h"
#include "platform/GlobalHotkeyManager.h"
#include "settings/controls/SettingsControls.h"
#include "ui/Kit.h"

namespace tolva {

QWidget* quickChatTab(const Navigate& navigate) {
    using enum QuickChatPanelPosition;
    const Choices<QuickChatPanelPosition> positions{
        {bottomCenter, "Bottom Center"}, {bottomLeft, "Bottom Left"}, {bottomRight, "Bottom Right"}};
    const Views rows{
        new FeatureExplainer{quickChatDemo},
        shortcutReferenceRow(hotkeys::toggleQuickChat, "Summons the panel from any app.", navigate),
        shortcutReferenceRow(hotkeys::quickChatWithScreenshot,
                             "Picks a screen region and opens the panel with it attached.", navigate),
        Row{"Position on Screen", popUp(PreferencesManager::quickChatPanelPosition, positions)},
    };
    return new SettingsForm{"Quick Chat", {SettingsCard{rows}}};
}

} // namespace tolva
