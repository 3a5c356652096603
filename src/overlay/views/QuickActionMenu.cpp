#include "overlay/views/QuickActionMenu.h"

#include "overlay/OverlayViewModel.h"
#include "overlay/views/QuickActionRow.h"
#include "ui/Kit.h"

namespace tolva {

QuickActionMenu::QuickActionMenu(OverlayViewModel& viewModel) : Surface(Axis::vertical, 2) {
    padding(6)->fixedWidth(250);

    const bool hasRecent = !QuickActionRecents::ordered(viewModel.actions()).recent.isEmpty();
    int index = 0;
    for (const AIAction& action : viewModel.chipActions()) {
        const QString badge = index == 0 && hasRecent ? "recent" : "";
        add(new QuickActionRow{viewModel, index++, {.icon = action.icon, .title = action.name, .badge = badge}});
    }
    add(box(separator(DesignTokens::softFill))->padding(4));
    add(new QuickActionRow{viewModel, index, {.title = "All actions", .trailing = "→", .isMuted = true}});

    navigateRowsByKeyboard(this, viewModel);
}

} // namespace tolva
