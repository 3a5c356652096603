#pragma once

#include "ui/Button.h"

namespace tolva {

/// What a tip says.
struct Tip {
    QString icon;
    QString title;
    QString message;
    Color accent;
};

/// A hint on a card that can be clicked. It does not hide itself: that is up to `onDismiss`.
Button* tipBanner(const Tip& tip, Action onDismiss, Action onTap);

} // namespace tolva
