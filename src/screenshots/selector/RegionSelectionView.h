#pragma once

#include "screenshots/selector/RecordingRegion.h"
#include "screenshots/selector/SelectionView.h"

namespace tolva {

/// Lets the user drag out a rectangle on one screen, or click for all of it.
class RegionSelectionView : public SelectionView {
    Q_OBJECT

public:
    RegionSelectionView(const QScreen& screen, bool isOverStill);

    /// Whether it can be opened again on that screen, with a backdrop or without.
    bool fits(const QScreen& screen, bool isOverStill) const;

signals:
    void chosen(const tolva::RecordingRegion& region);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setDragged(const QRect& dragged);
    QString labelText() const;
    QRect labelRect() const;
    /// The area in which what is drawn depends on the drag.
    QRect changingArea() const;

    qreal m_scale;
    std::optional<QPoint> m_anchor;
    QRect m_dragged;
};

} // namespace tolva
