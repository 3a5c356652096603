#pragma once

// The small views that several panes share.

#include "platform/SoundCue.h"
#include "settings/SettingsServices.h"
#include "ui/Button.h"
#include "ui/SettingsForm.h"

namespace tolva {

struct ShortcutName;

/// The tile that a row's icon sits on, in white.
Surface* sidebarIconSquare(QWidget* glyph, Color color = DesignTokens::iconMuted);
Surface* sidebarIconSquare(const QString& symbol, Color color = DesignTokens::iconMuted);

/// A framed secondary button that fills its width, unless it is given one.
Button* pillButton(const QString& title, Action action);

/// The grey explanatory text of a pane.
Label* helperText(const QString& text);

/// A sentence with an icon at its first line.
Surface* note(const QString& symbol, Color tint, const QString& text);

/// A switch for a sound, with a button that plays it.
SettingsFormRow* soundCueRow(const QString& label, const QString& helper, const Setting<bool>& isOn, SoundCue cue);

/// Shows a hotkey, with a link to where it is changed.
SettingsFormRow* shortcutReferenceRow(const ShortcutName& name, const QString& helper, const Navigate& navigate);

/// A row whose helper text is `describe` of the setting's value.
template <class T, class Describe>
SettingsFormRow* describedRow(const QString& label, const Setting<T>& setting, Describe describe, QWidget* control) {
    auto* row = new SettingsFormRow{label, {}, control};
    setting.observe(row, [row, describe](const T& value) { row->setHelper(describe(value)); });
    return row;
}

/// Shows `view` only while the setting has that value.
template <class T>
QWidget* shownWhile(const Setting<T>& setting, T wanted, Surface* view) {
    setting.observe(view, [view, wanted](const T& value) { view->shown(value == wanted); });
    return view;
}

} // namespace tolva
