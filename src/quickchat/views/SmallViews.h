#pragma once

#include "ui/Kit.h"

// The key hints, icon buttons and chips of the quick chat panel.
namespace tolva {

enum class KbdTone { accent, danger, muted };

/// A word and a small key that shows `symbol`.
Surface* kbdHint(const QString& text, const QString& symbol, KbdTone tone);
Button* kbdHintButton(const QString& text, const QString& symbol, KbdTone tone, Action action);

/// The size of those in a composer.
Button* toolbarIconButton(const QString& symbol, const QString& tooltip, Action action);
/// The size of those in a header.
Button* headerIconButton(const QString& symbol, const QString& tooltip, Action action);

Button* pinToggleButton(const Binding<bool>& isPinned);

/// Marks a message that was sent with the prompt of this name.
Surface* promptAppliedChip(const QString& name);

/// Announces the model of the next message.
Surface* modelOverrideBadge(const QString& model, Action clear);

/// The sparkles that stand for the assistant.
Surface* assistantBadge(qreal glyphSize, qreal cornerRadius);

} // namespace tolva
