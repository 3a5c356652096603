#include "ui/ProgressBar.h"

#include "ui/DesignTokens.h"
#include "ui/Painter.h"

namespace tolva {
namespace {

constexpr int steps = 1000;
constexpr int thickness = 6;

} // namespace

ProgressBar::ProgressBar() {
    setRange(0, steps);
    fraction(0)->fixedHeight(thickness)->fillWidth();
}

ProgressBar* ProgressBar::fraction(qreal done) {
    setValue(qRound(std::clamp(done, 0.0, 1.0) * steps));
    return this;
}

void ProgressBar::paintEvent(QPaintEvent*) {
    Painter painter{this};
    painter.fillRounded(rect(), capsuleRadius, DesignTokens::softFill);
    painter.fillRounded({0, 0, qreal(width()) * value() / steps, qreal(height())}, capsuleRadius, DesignTokens::accent);
}

} // namespace tolva
