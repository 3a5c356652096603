#pragma once

#include "core/Debounce.h"
#include "ui/Button.h"

namespace tolva {

/// The collapsed overlay of the dot style: a small disc that rises into view, dims when it is left alone, and opens
/// on a click or, if the user chose so, when the pointer rests on it.
class GhostDot : public Button {
    Q_OBJECT

public:
    explicit GhostDot(const Action& onExpand);

    /// The disc inside the view's margin.
    static QPainterPath outline();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    void handleHover(bool isHovering);

    AnimatedValue m_entrance{this, 0};
    AnimatedValue m_brightness{this, 1};
    Debounce m_dim;
    Debounce m_openOnHover;
};

} // namespace tolva
