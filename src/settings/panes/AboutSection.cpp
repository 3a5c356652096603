#include "settings/panes/Panes.h"

#include "core/AppInfo.h"
#include "settings/UpdateChecking.h"
#include "ui/Kit.h"
#include "ui/TolvaMark.h"

namespace tolva {

QWidget* aboutSection(UpdateChecking& updater) {
    Button* check = pushButton("Check for Updates…", [&updater] { updater.checkForUpdates(); });
    follow(&updater, &UpdateChecking::changed, check,
           [check, &updater] { check->enabled(updater.canCheckForUpdates()); });
    const Views lines{
        appIconMark(96),
        label("Tolva", Font{24}.semibold()),
        label("Version " + AppInfo::version(), Font{12}, Color::secondary),
        label("Your prompts, on any text, in any app.", Font{12}, Color::secondary),
        box(check)->padding({0, 8, 0, 0}),
    };
    return vstack(14, lines)->alignment(Qt::AlignCenter)->padding({0, 0, 0, 48});
}

} // namespace tolva
