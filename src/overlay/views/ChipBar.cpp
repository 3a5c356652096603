#include "overlay/views/ChipBar.h"

#include "overlay/OverlayViewModel.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

constexpr qreal chipRadius = 7;

Button* chip(const AIAction& action, Action onTap) {
    return button(action.name, std::move(onTap))
        ->textFont(Font{12}.medium())
        ->symbol(action.icon, 11)
        ->spacing(5)
        ->padding(10, 6)
        ->fill(DesignTokens::subtleFill, DesignTokens::hairline)
        ->cornerRadius(chipRadius);
}

Button* moreChip(Action onTap) {
    return iconButton("ellipsis", 12, "All prompts", std::move(onTap))
        ->frame(30, 26)
        ->foreground(DesignTokens::secondaryInk)
        ->fill(Color::clear, DesignTokens::hairline)
        ->cornerRadius(chipRadius);
}

} // namespace

ChipBar::ChipBar(OverlayViewModel& viewModel) : Surface(Axis::horizontal, 6) {
    padding(8, 6)->alignment(Qt::AlignCenter);

    const QList<AIAction> actions = viewModel.chipActions();
    for (const AIAction& action : actions)
        add(chip(action, [&viewModel, action] { viewModel.run(action); }));

    if (actions.size() < viewModel.actions().size()) {
        add(box(box()->frame(1, 16)->fill(DesignTokens::softFill))->padding(2, 0));
        add(moreChip([&viewModel] { viewModel.showAllActions(); }));
    }
}

} // namespace tolva
