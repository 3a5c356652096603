#pragma once

// What lies on a `CaptureCard`: light controls and texts for a darkened picture.

#include "ui/Button.h"
#include "ui/Surface.h"

namespace tolva {

/// The distance that things keep from the edges of a card.
inline constexpr int cardInset = 10;

/// A white capsule with a title.
Button* cardTextButton(const QString& title, Action action);
/// A small round icon for a corner.
Button* cardCircleButton(const QString& symbol, const QString& tooltip, Action action);
/// A fact on a dark capsule, with an icon unless `symbol` is empty.
Surface* cardPill(const QString& text, const QString& symbol = {});
/// Small print of at most two lines.
Label* cardCaption(const QString& text, qreal opacity);

/// A layer with views in the corners and the middle of a card. Any of them may be null.
Surface* cardCorners(QWidget* topLeft, QWidget* topRight, QWidget* bottomLeft, QWidget* bottomRight,
                     QWidget* center = nullptr);

} // namespace tolva
