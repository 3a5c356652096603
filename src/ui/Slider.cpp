#include "ui/Slider.h"

#include "ui/DesignTokens.h"
#include "ui/Painter.h"
#include "ui/Shadow.h"
#include "ui/TolvaStyle.h"

#include <QWheelEvent>

namespace tolva {
namespace {

constexpr qreal knobDiameter = 16;
constexpr qreal trackHeight = 4;
constexpr Shadow knobShadow{.opacity = 0.3, .radius = 1, .offsetY = 1};

} // namespace

Slider::Slider() : QSlider(Qt::Horizontal) {
    setFocusPolicy(Qt::TabFocus);
    fixedHeight(22)->minWidth(160);
}

void Slider::paintEvent(QPaintEvent*) {
    constexpr int handle = TolvaStyle::sliderHandleLength;
    const qreal x =
        handle / 2.0 + QStyle::sliderPositionFromValue(minimum(), maximum(), sliderPosition(), width() - handle);
    const QRectF track(2, (height() - trackHeight) / 2, width() - 4, trackHeight);
    const QRectF knob(x - knobDiameter / 2, (height() - knobDiameter) / 2, knobDiameter, knobDiameter);

    Painter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.4);
    painter.fillRounded(track, capsuleRadius, DesignTokens::controlFillHover);
    painter.fillRounded({track.topLeft(), QPointF(x, track.bottom())}, capsuleRadius, DesignTokens::accent);
    knobShadow.paint(painter, knob, capsuleRadius);
    painter.fillRounded(knob, capsuleRadius, Color::white);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        painter.drawFocusRing(knob.adjusted(-2, -2, 2, 2), capsuleRadius);
}

void Slider::wheelEvent(QWheelEvent* event) {
    event->ignore(); // Scrolling a form must not change the settings that pass under the pointer.
}

Slider* slider(const Binding<double>& value, double minimum, double maximum, double step) {
    auto* control = new Slider;
    const auto stepsTo = [=](double number) { return qRound((qBound(minimum, number, maximum) - minimum) / step); };
    control->setRange(0, stepsTo(maximum));
    value.observe(control, [=](double number) { control->setValue(stepsTo(number)); });
    QObject::connect(control, &QSlider::valueChanged, control, [=](int steps) {
        if (steps != stepsTo(value.get()))
            value.set(minimum + steps * step);
    });
    return control;
}

} // namespace tolva
