#include "settings/controls/SettingsControls.h"

#include "ui/KeyCap.h"
#include "ui/Kit.h"

namespace tolva {

using namespace DesignTokens;

Surface* sidebarIconSquare(QWidget* glyph, Color color) {
    return box(glyph)->frame(24, 24)->fill(color, 7)->foreground(Color::white);
}

Surface* sidebarIconSquare(const QString& symbol, Color color) {
    return sidebarIconSquare(icon(symbol, 13), color);
}

Button* pillButton(const QString& title, Action action) {
    return button(title, std::move(action))
        ->foreground(textPrimary)
        ->fill(cardBackground, Color::mix(cardBackground, Color::primary, 0.07))
        ->border(border)
        ->cornerRadius(8)
        ->pressedOpacity(0.9)
        ->animatesHover()
        ->fixedHeight(32)
        ->fillWidth();
}

Label* helperText(const QString& text) {
    return label(text, settingsCaptionFont, textTertiary)->wraps()->lineSpacing(2);
}

Surface* note(const QString& symbol, Color tint, const QString& text) {
    Label* sentence = label(text, settingsCaptionFont, textSecondary)->wraps()->lineSpacing(2);
    return hstack(6, {icon(symbol, 12, tint)->frame(15, 15), sentence->fillWidth()})->alignment(Qt::AlignTop);
}

SettingsFormRow* soundCueRow(const QString& label, const QString& helper, const Setting<bool>& isOn, SoundCue cue) {
    Button* preview = button("Preview", [cue] { play(cue); })
                          ->symbol("play.fill", 12)
                          ->textFont(Font{12}.medium())
                          ->foreground(textSecondary, textPrimary)
                          ->help("Hear this cue")
                          ->named("Preview " + label);
    return Row{label, helper, hstack(12, {preview, toggle(isOn)})};
}

SettingsFormRow* shortcutReferenceRow(const ShortcutName& name, const QString& helper, const Navigate& navigate) {
    Button* change = linkButton("Change", [navigate] { navigate(SettingsSection::shortcuts); })->textFont(Font{12});
    return Row{"Shortcut", helper, hstack(8, {shortcutChip(name), change})};
}

} // namespace tolva
