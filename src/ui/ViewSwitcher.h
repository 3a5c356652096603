#pragma once

#include "ui/Motion.h"

#include <QPixmap>
#include <QWidget>

namespace tolva {

/// Where a view comes from as it fades in, and where it goes as it fades out. The default is a plain fade.
struct Transition {
    /// About the view's centre.
    qreal scale = 1;
    QPointF offset;
};

/// Shows one view at a time and cross-fades to the next.
///
/// It asks for the size of its view, and keeps the view at that size in its top left corner. A panel that grows
/// around it therefore uncovers the view, and does not lay it out again at each step.
class ViewSwitcher : public QWidget {
    Q_OBJECT

public:
    ViewSwitcher();

    /// Takes the room that its stack has left, and gives all of it to the view.
    ViewSwitcher* filling();

    /// The first view appears at once. An earlier one is deleted later, so one of its own buttons may ask for this.
    void setView(QWidget* view, Transition transition, Curve curve);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class EntranceEffect;

    void placeView();
    void endTransition();

    QWidget* m_view = nullptr;
    bool m_fills = false;
    Transition m_transition;
    QPixmap m_leavingPicture;
    Transition m_leavingTransition;
    AnimatedValue m_progress;
};

} // namespace tolva
