#include "settings/panes/Panes.h"

#include "core/PreferencesManager.h"
#include "platform/GlobalHotkeyManager.h"
#include "platform/LoginItem.h"
#include "settings/controls/SettingsControls.h"
#include "settings/controls/TipBanner.h"
#include "settings/shortcuts/ShortcutRecorderField.h"
#include "toolbar/TolvaBarCoordinator.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using namespace DesignTokens;
using namespace PreferencesManager;

const Setting<bool> tipDismissed{"homeTipDismissed", false};

constexpr Curve tipDeparture = Curve::easeOut(200ms);
constexpr int tipBottomMargin = 20;

DSSwitch* loginSwitch() {
    DSSwitch* control = toggle(launchAtLogin);
    QObject::connect(control, &DSSwitch::toggled, &LoginItem::setEnabled);
    return control;
}

Surface* trayIconRow() {
    SettingsFormRow* row = Row{"Show in Tray", toggle(showInMenuBar)};
    follow(&UserDefaults::standard(), &UserDefaults::changed, row, [row] {
        row->setHelper(TolvaBarCoordinator::shouldShow()
                           ? ""
                           : "The icon stays while the Tolva Bar is off, so that there is always a way back here.");
    });
    return row;
}

Surface* hotkeyControls(const PromptPersisting& prompts) {
    const auto restore = [] { KeyboardShortcuts::shared().reset(hotkeys::toggleQuickChat); };
    return hstack(
        8, {
               shortcutRecorderField({hotkeys::toggleQuickChat, "Quick Chat", "bubble.left.and.text.bubble.right.fill"},
                                     prompts),
               iconButton("arrow.counterclockwise", 11, "Restore the default shortcut", restore)
                   ->frame(28, 24)
                   ->foreground(textSecondary)
                   ->fill(cardBackground)
                   ->border(border),
           });
}

Surface* firstPromptTip(const Navigate& navigate) {
    Surface* holder = box()->padding({28, 0, 28, tipBottomMargin})->fixedWidth(560);
    auto* departure = new AnimatedValue{
        0, [holder](qreal progress) {
            holder->opacity(1 - progress)->padding({28, 0, 28, qRound(tipBottomMargin * (1 - progress))});
        }};
    departure->deleteWith(holder);
    const auto dismiss = [holder, departure] {
        tipDismissed.set(true);
        departure->animateTo(1, tipDeparture, [holder] { holder->hide(); });
    };
    const Tip tip{"lightbulb.fill", "Create your first prompt",
                  "Turn an instruction you repeat into a one-click action on selected text.", warning};
    return holder->add(tipBanner(tip, dismiss, [navigate] { navigate(SettingsSection::prompts); }))
        ->aligned(Qt::AlignHCenter | Qt::AlignBottom);
}

} // namespace

QWidget* generalTab(const PromptPersisting& prompts, const Navigate& navigate) {
    using enum AppAppearance;
    auto* form = new SettingsForm{
        "General",
        {SettingsCard{{
            Row{"Open at Login", loginSwitch()},
            trayIconRow(),
            Row{"Appearance", segmented(overlayTheme, {{automatic, "Auto"}, {light, "Light"}, {dark, "Dark"}})},
            Row{"Tolva Hotkey", "Opens Quick Chat from any app. The rest of Tolva's triggers live in Shortcuts.",
                hotkeyControls(prompts)},
        }}}};
    return zstack({form, tipDismissed.get() ? nullptr : firstPromptTip(navigate)});
}

} // namespace tolva
