#pragma once

#include "platform/StillCapture.h"
#include "screenshots/selector/SelectionView.h"

namespace tolva {

/// Lights up the window under the pointer on one screen, and lets the user click it.
class WindowSelectionView : public SelectionView {
    Q_OBJECT

public:
    /// `windows` run from front to back.
    WindowSelectionView(const QScreen& screen, bool isOverStill, QList<StillCapture::Window> windows);

signals:
    void chosen(const tolva::StillCapture::Window& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect localFrame(const StillCapture::Window& window) const;
    const StillCapture::Window* windowAt(QPoint position) const;
    void highlight(const StillCapture::Window* window);

    QList<StillCapture::Window> m_windows;
    QPoint m_pixelOrigin;
    qreal m_scale;
    const StillCapture::Window* m_highlighted = nullptr;
};

} // namespace tolva
