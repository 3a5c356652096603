#include "ui/DSSwitch.h"

#include "ui/Shadow.h"

#include <QPointer>

namespace tolva {
namespace {

constexpr QSize trackSize{38, 22};
constexpr qreal knobInset = 2;
constexpr Shadow knobShadow{.opacity = 0.22, .radius = 1, .offsetY = 1};
constexpr Curve slide = Curve::easeInOut(std::chrono::milliseconds{160});

} // namespace

DSSwitch::DSSwitch(bool isOn) : m_position(this, isOn) {
    setFixedSize(trackSize);
    setCheckable(true);
    setChecked(isOn);
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (isVisible())
            m_position.animateTo(isChecked(), slide);
        else
            m_position.set(isChecked());
    });
}

void DSSwitch::paintEvent(QPaintEvent*) {
    const qreal position = m_position.value();
    const qreal diameter = height() - 2 * knobInset;
    const QRectF knob(knobInset + position * (width() - height()), knobInset, diameter, diameter);

    Painter painter(this);
    painter.setOpacity(stateOpacity());
    painter.fillRounded(rect(), capsuleRadius,
                        Color::mix(DesignTokens::wash(0.13, 0.17), DesignTokens::accent, position));
    knobShadow.paint(painter, knob, capsuleRadius);
    painter.fillRounded(knob, capsuleRadius, Color::white);
    if (hasKeyboardFocus())
        painter.strokeBorder(rect(), capsuleRadius, isChecked() ? Color::secondary : DesignTokens::accent, 2);
}

DSSwitch* toggle(const Binding<bool>& isOn) {
    auto* control = new DSSwitch;
    isOn.observe(control, [control](bool value) { control->setChecked(value); });
    QObject::connect(control, &QAbstractButton::toggled, control, [control, isOn](bool value) {
        if (value == isOn.get())
            return;
        const QPointer alive = control;
        isOn.set(value);
        if (alive)
            control->setChecked(isOn.get()); // The model may have refused.
    });
    return control;
}

} // namespace tolva
