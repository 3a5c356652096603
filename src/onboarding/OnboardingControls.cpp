#include "onboarding/OnboardingControls.h"

namespace tolva {

using namespace DesignTokens;

OnboardingButton::OnboardingButton(const QString& title, Tone tone, Action action) : Button(std::move(action)) {
    this->title(title)->textFont(Font{13}.semibold())->padding(16, 8)->cornerRadius(8)->animatesHover();
    this->tone(tone);
}

OnboardingButton* OnboardingButton::tone(Tone tone) {
    constexpr Color white = Color::white;
    if (tone == Tone::primary)
        fill(white, white.opacity(0.85))->foreground(Color::black.opacity(0.9))->border(Color::clear);
    else
        fill(white.opacity(0.05), white.opacity(0.1))->foreground(textPrimary)->border(DesignTokens::border);
    return this;
}

Label* onboardingNote(const QString& text) {
    return label(text, Font{11}, textSecondary)->wraps()->lineSpacing(2);
}

} // namespace tolva
