#include "screenshots/selector/WindowSelectionView.h"

#include <QMouseEvent>
#include <QScreen>

namespace tolva {
namespace {

/// The hint stays while a window is lit, and has to stand out from a white one.
constexpr Shadow hintShadow{.opacity = 0.45, .radius = 9, .offsetY = 2};

} // namespace

WindowSelectionView::WindowSelectionView(const QScreen& screen, bool isOverStill, QList<StillCapture::Window> windows)
    : SelectionView(screen, "Select a window", isOverStill), m_windows(std::move(windows)),
      m_pixelOrigin(StillCapture::pixelFrame(screen).topLeft()), m_scale(screen.devicePixelRatio()) {
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    if (screen.geometry().contains(QCursor::pos()))
        highlight(windowAt(QCursor::pos() - screen.geometry().topLeft()));
}

void WindowSelectionView::paintEvent(QPaintEvent*) {
    Painter painter(this);
    drawDimming(painter, m_highlighted ? localFrame(*m_highlighted) : QRect());
    drawHint(painter, {{"macwindow", "Click a window to capture it"}}, hintShadow);
}

void WindowSelectionView::leaveEvent(QEvent*) {
    highlight(nullptr);
}

void WindowSelectionView::mouseMoveEvent(QMouseEvent* event) {
    highlight(windowAt(event->position().toPoint()));
}

void WindowSelectionView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto* window = windowAt(event->position().toPoint()))
        emit chosen(*window);
    else
        emit cancelled();
}

QRect WindowSelectionView::localFrame(const StillCapture::Window& window) const {
    return {(window.frame.topLeft() - m_pixelOrigin) / m_scale, window.frame.size() / m_scale};
}

const StillCapture::Window* WindowSelectionView::windowAt(QPoint position) const {
    for (const StillCapture::Window& window : m_windows) {
        if (localFrame(window).contains(position))
            return &window;
    }
    return nullptr;
}

void WindowSelectionView::highlight(const StillCapture::Window* window) {
    if (std::exchange(m_highlighted, window) != window)
        update();
}

} // namespace tolva
