#pragma once

// The small views that the onboarding window and its cards share.

#include "ui/Button.h"

namespace tolva {

/// The window's text button.
class OnboardingButton : public Button {
    Q_OBJECT

public:
    enum class Tone { primary, secondary };

    OnboardingButton(const QString& title, Tone tone, Action action);

    OnboardingButton* tone(Tone tone);
};

/// The small print under a card's explanation.
Label* onboardingNote(const QString& text);

} // namespace tolva
