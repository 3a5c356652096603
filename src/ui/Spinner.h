#pragma once

#include "ui/Motion.h"
#include "ui/View.h"

namespace tolva {

/// An arc that turns on a faint ring, once a second, for as long as it is shown.
class Spinner : public QWidget, public Modifiers<Spinner> {
    Q_OBJECT

public:
    explicit Spinner(int diameter = 14, Color color = Color::secondary);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Color m_color;
    AnimatedValue m_turn{this};
};

inline Spinner* spinner(int diameter = 14, Color color = Color::secondary) {
    return new Spinner(diameter, color);
}

} // namespace tolva
