#pragma once

#include "toolbar/TolvaBarModel.h"
#include "ui/Button.h"

#include <QPainterPath>

namespace tolva {

/// Draws one bar as it turns from the handle into the strip with its tooltip, and holds the strip's buttons. It draws
/// in the global coordinates of its placement, and decides nothing about its window.
class TolvaBarView : public QWidget {
    Q_OBJECT

public:
    TolvaBarView();

    void setModel(const TolvaBarModel& model, const TolvaBarPlacement& placement);

    bool isExpanded() const { return m_openness.target() > 0; }
    void expand();
    void collapse(bool immediately);
    /// Makes the handle swell, as under the pointer.
    void setHovering(bool isHovering);

    /// Lights that button and shows its tooltip.
    void setHovered(std::optional<TolvaBarAction> action);

    /// The global rectangle that this view must cover.
    QRect extent() const;
    /// The global area in which the pointer counts as resting on the bar.
    QRect hoverArea() const;
    /// What shows, in the view's own coordinates.
    QPainterPath outline() const;

signals:
    /// The extent or the outline is another.
    void changed();
    void clicked(tolva::TolvaBarAction action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void makeButtons();
    void refresh();

    QRect stripFrame() const { return m_placement.stripFrame(m_model.actions.size()); }
    QRect tooltipFrame() const;
    QRectF pillFrame() const;
    QTransform stripScale() const;

    TolvaBarModel m_model;
    TolvaBarPlacement m_placement{};
    QList<Button*> m_buttons;
    std::optional<TolvaBarAction> m_hovered;
    AnimatedValue m_openness;
    AnimatedValue m_swell;
    AnimatedValue m_tooltipReveal{this};
};

} // namespace tolva
