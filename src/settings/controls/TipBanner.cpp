#include "settings/controls/TipBanner.h"

#include "ui/Kit.h"

namespace tolva {

using namespace DesignTokens;

Button* tipBanner(const Tip& tip, Action onDismiss, Action onTap) {
    Surface* content = hstack(12, {
                                      icon(tip.icon, 15, tip.accent)->frame(22, 22),
                                      vstack(2,
                                             {
                                                 label(tip.title, Font{12.5}.semibold(), Color::primary),
                                                 label(tip.message, Font{11.5}, Color::secondary)->wraps(),
                                             }),
                                      spacer(12),
                                      iconButton("xmark", 10, "Dismiss", std::move(onDismiss))
                                          ->frame(20, 20)
                                          ->cornerRadius(capsuleRadius)
                                          ->fill(selectionFill)
                                          ->foreground(Color::secondary),
                                  });
    return button(content->alignment(Qt::AlignTop), std::move(onTap))
        ->named(tip.title)
        ->padding(16, 16)
        ->fill(cardBackground)
        ->border(border)
        ->cornerRadius(12);
}

} // namespace tolva
