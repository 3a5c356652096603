#include "settings/panes/Panes.h"

#include "core/PreferencesManager.h"
#include "onboarding/demos/FeatureExplainer.h"
#include "platform/GlobalHotkeyManager.h"
#include "settings/controls/SettingsControls.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using namespace PreferencesManager;
using enum QuickActionsTrigger;
using enum QuickActionsStyle;
using enum QuickActionsDotTrigger;

QString describeTrigger(QuickActionsTrigger trigger) {
    return trigger == hotkey
               ? "Only shows when you press the shortcut below, using whatever text is currently selected."
               : "Shows automatically each time you select text in another app.";
}

QString describeStyle(QuickActionsStyle style) {
    return style == dot ? "A small dot beside the selection that opens your three most recent prompts, then the full "
                          "list. Nothing runs until you pick one."
                        : "Your three most recent prompts as a toolbar, with a “…” chip for the rest.";
}

QString describeDotTrigger(QuickActionsDotTrigger trigger) {
    return trigger == click ? "The dot only lights up when you point at it. Click it to see your prompts."
                            : "Resting the cursor on the dot opens your prompts. Click works too.";
}

} // namespace

QWidget* quickActionsTab(const Navigate& navigate) {
    const Views rows{
        new FeatureExplainer{quickActionsDemo},
        describedRow("Show Toolbar", quickActionsTrigger, describeTrigger,
                     segmented(quickActionsTrigger, {{automatic, "Automatic"}, {hotkey, "Hotkey only"}})),
        describedRow("Style", quickActionsStyle, describeStyle,
                     segmented(quickActionsStyle, {{toolbar, "Toolbar"}, {dot, "Dot"}})),
        shownWhile(quickActionsStyle, dot,
                   describedRow("Open Menu On", quickActionsDotTrigger, describeDotTrigger,
                                segmented(quickActionsDotTrigger, {{hover, "Hover"}, {click, "Click"}}))),
        shownWhile(quickActionsTrigger, hotkey,
                   shortcutReferenceRow(hotkeys::showQuickActions,
                                        "Fires the toolbar for whatever text is selected right now.", navigate)),
    };
    return new SettingsForm{"Tolva Actions", {SettingsCard{rows}}};
}

} // namespace tolva
