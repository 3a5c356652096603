#pragma once

#include <QWidget>

namespace tolva {

class FloatingPanel;

/// The unseen rim by which the user resizes a floating panel. It does nothing until `allow`, nor after `hide`.
class PanelResizer : public QWidget {
public:
    explicit PanelResizer(FloatingPanel& panel);

    /// Lies over the panel's present content, and lets the panel get as small as `smallest`.
    void allow(QSize smallest);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void cover(const QWidget* content);
    Qt::Edges edgesAt(QPoint point) const;

    FloatingPanel& m_panel;
    QSize m_smallest;
    Qt::Edges m_heldEdges;
    QPoint m_pointerStart;
    QRect m_frameStart;
};

} // namespace tolva
