#pragma once

#include "ui/Button.h"

namespace tolva {

/// An on/off switch. Read it with `isChecked` and `toggled`, or bind it with `toggle`.
class DSSwitch : public Button {
    Q_OBJECT

public:
    explicit DSSwitch(bool isOn = false);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnimatedValue m_position;
};

DSSwitch* toggle(const Binding<bool>& isOn);

} // namespace tolva
