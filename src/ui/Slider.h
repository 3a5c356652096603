#pragma once

#include "ui/View.h"

#include <QSlider>

namespace tolva {

/// A horizontal slider. Bind it with `slider`.
class Slider : public QSlider, public Modifiers<Slider> {
    Q_OBJECT

public:
    Slider();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

Slider* slider(const Binding<double>& value, double minimum, double maximum, double step);

} // namespace tolva
