#include "ui/PanelResizer.h"

#include "ui/FloatingPanel.h"

#include <QMouseEvent>

namespace tolva {
namespace {

constexpr int rimWidth = 4;
/// How far along the rim a corner reaches.
constexpr int cornerLength = 16;

Qt::CursorShape cursorFor(Qt::Edges edges) {
    if (!edges.testAnyFlags(Qt::TopEdge | Qt::BottomEdge))
        return Qt::SizeHorCursor;
    if (!edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeVerCursor;
    return edges.testFlag(Qt::TopEdge) == edges.testFlag(Qt::LeftEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}

QRect resized(QRect frame, Qt::Edges edges, QPoint distance, QSize smallest) {
    const QSize slack = frame.size() - smallest;
    frame.adjust(edges.testFlag(Qt::LeftEdge) ? std::min(distance.x(), slack.width()) : 0,
                 edges.testFlag(Qt::TopEdge) ? std::min(distance.y(), slack.height()) : 0,
                 edges.testFlag(Qt::RightEdge) ? std::max(distance.x(), -slack.width()) : 0,
                 edges.testFlag(Qt::BottomEdge) ? std::max(distance.y(), -slack.height()) : 0);
    return frame;
}

} // namespace

PanelResizer::PanelResizer(FloatingPanel& panel) : QWidget(&panel), m_panel(panel) {
    setMouseTracking(true);
    hide();
}

void PanelResizer::allow(QSize smallest) {
    m_smallest = smallest;
    m_panel.content()->installEventFilter(this);
    cover(m_panel.content());
    show();
    raise();
}

bool PanelResizer::eventFilter(QObject* watched, QEvent* event) {
    // The kind comes first: other events still arrive while the panel is being destroyed.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && watched == m_panel.content())
        cover(m_panel.content());
    return false;
}

void PanelResizer::cover(const QWidget* content) {
    setGeometry(content->geometry());
    setMask(QRegion{rect()} - rect().adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth));
}

Qt::Edges PanelResizer::edgesAt(QPoint point) const {
    return Qt::Edges{}
        .setFlag(Qt::LeftEdge, point.x() < cornerLength)
        .setFlag(Qt::TopEdge, point.y() < cornerLength)
        .setFlag(Qt::RightEdge, point.x() >= width() - cornerLength)
        .setFlag(Qt::BottomEdge, point.y() >= height() - cornerLength);
}

void PanelResizer::mousePressEvent(QMouseEvent* event) {
    m_heldEdges = edgesAt(event->pos());
    m_pointerStart = event->globalPosition().toPoint();
    m_frameStart = m_panel.contentRect();
}

void PanelResizer::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton))
        return setCursor(cursorFor(edgesAt(event->pos())));
    const QPoint distance = event->globalPosition().toPoint() - m_pointerStart;
    m_panel.setContentRect(resized(m_frameStart, m_heldEdges, distance, m_smallest));
    emit m_panel.movedByUser();
}

} // namespace tolva
