#include "quickchat/views/SmallViews.h"

#include "quickchat/slash/SlashCommand.h"

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr qreal unpinnedTilt = 30;

struct ToneColors {
    Color text;
    Color key;
};

ToneColors colorsOf(KbdTone tone) {
    switch (tone) {
    case KbdTone::accent: return {ink, hairline};
    case KbdTone::danger: return {danger, danger.opacity(0.15)};
    case KbdTone::muted: break;
    }
    return {tertiaryInk, subtleFill};
}

Surface* chip(int spacing, const Views& views) {
    return hstack(spacing, views)->foreground(ink)->fill(hairline, capsuleRadius)->border(ink.opacity(0.3), 0.5);
}

} // namespace

Surface* kbdHint(const QString& text, const QString& symbol, KbdTone tone) {
    const ToneColors colors = colorsOf(tone);
    return hstack(5, {label(text, captionFont), box(icon(symbol, 9))->frame(16, 16)->fill(colors.key, 4)})
        ->foreground(colors.text)
        ->padding(4, 3);
}

Button* kbdHintButton(const QString& text, const QString& symbol, KbdTone tone, Action action) {
    return button(kbdHint(text, symbol, tone)->passive(), std::move(action))
        ->named(text)
        ->cornerRadius(5)
        ->fill(Color::clear, controlFill);
}

Button* toolbarIconButton(const QString& symbol, const QString& tooltip, Action action) {
    return iconButton(symbol, 16, tooltip, std::move(action))
        ->frame(28, 28)
        ->fill(Color::clear, controlFill)
        ->foreground(secondaryInk)
        ->disabledOpacity(0.92);
}

Button* headerIconButton(const QString& symbol, const QString& tooltip, Action action) {
    return iconButton(symbol, 12, tooltip, std::move(action))
        ->frame(24, 24)
        ->cornerRadius(8)
        ->fill(Color::clear, controlFill)
        ->foreground(secondaryInk, Color::primary);
}

Button* pinToggleButton(const Binding<bool>& isPinned) {
    Button* pin = headerIconButton({}, {}, [isPinned] { isPinned.set(!isPinned.get()); })
                      ->frame(28, 28)
                      ->selectedLook(hairline, ink);
    isPinned.observe(pin, [pin](bool isOn) {
        pin->selected(isOn)
            ->symbol(isOn ? "pin.fill" : "pin", 15)
            ->help(isOn ? "Unpin (click outside to close)" : "Pin (stay open on outside click)");
        pin->iconView()->rotation(isOn ? 0 : unpinnedTilt);
    });
    return pin;
}

Surface* promptAppliedChip(const QString& name) {
    return chip(4, {icon("wand.and.stars", 9), label(name, Font{10.5}.medium())})->padding(7, 2);
}

Surface* modelOverrideBadge(const QString& model, Action clear) {
    return chip(6, {icon("sparkles", 10), label("Next message → " + SlashCommand::shortModelName(model), captionFont),
                    iconButton("xmark", 9, "Clear model override", std::move(clear))})
        ->padding(8, 4);
}

Surface* assistantBadge(qreal glyphSize, qreal cornerRadius) {
    return box(icon("sparkles", glyphSize, paper.opacity(0.85)))->frame(22, 22)->fill(inkGradient, cornerRadius);
}

} // namespace tolva
