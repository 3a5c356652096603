#include "ui/RowReordering.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tolva {
namespace {

constexpr Curve glideCurve = Curve::spring(std::chrono::milliseconds{250}, 0.9);

} // namespace

RowReordering::RowReordering(Surface* column, std::function<void(int, int)> move)
    : QObject(column), m_column(column), m_move(std::move(move)), m_glide(1, [this](qreal progress) {
          for (const auto& [row, from, to] : m_glides) {
              if (row)
                  row->move(row->x(), qRound(std::lerp(qreal(from), qreal(to), progress)));
          }
      }) {}

void RowReordering::add(QWidget* row) {
    row->installEventFilter(this);
}

bool RowReordering::eventFilter(QObject* watched, QEvent* event) {
    auto* row = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (const auto* press = static_cast<QMouseEvent*>(event); press->button() == Qt::LeftButton) {
            m_pressedRow = row;
            m_pressPosition = press->globalPosition().toPoint();
        }
        return false;
    case QEvent::MouseMove:
        if (const auto* motion = static_cast<QMouseEvent*>(event); motion->buttons() & Qt::LeftButton)
            dragTo(motion->globalPosition().toPoint());
        return m_isDragging;
    case QEvent::MouseButtonRelease:
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate:
    case QEvent::Hide: endDrag(); return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int step = key->key() == Qt::Key_Up ? -1 : key->key() == Qt::Key_Down ? 1 : 0;
        if (step == 0 || key->modifiers() != Qt::AltModifier)
            return false;
        moveRow(row, int(m_column->views().indexOf(row)) + step);
        return true;
    }
    default: return false;
    }
}

void RowReordering::dragTo(const QPoint& globalPosition) {
    if (!m_pressedRow)
        return;
    if (!m_isDragging) {
        if ((globalPosition - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
            return;
        m_isDragging = true;
        emit draggedRowChanged();
    }

    // By where the rows are going, not where they are. A taller row is passed only when the dragged one would then lie
    // under the pointer, or the two would swap back and forth.
    const Views rows = m_column->views();
    const int from = int(rows.indexOf(m_pressedRow));
    const int y = m_column->mapFromGlobal(globalPosition).y();
    int to = from;
    for (int index = 0, top = m_column->stack()->contentsMargins().top(); index < rows.size(); ++index) {
        const int bottom = top + rows[index]->height();
        if (index < from && to == from && y < std::min(bottom, top + m_pressedRow->height()))
            to = index;
        if (index > from && y >= std::max(top, bottom - m_pressedRow->height()))
            to = index;
        top = bottom + m_column->stack()->spacing();
    }
    moveRow(m_pressedRow, to);
}

void RowReordering::endDrag() {
    m_pressedRow = nullptr;
    if (std::exchange(m_isDragging, false))
        emit draggedRowChanged();
}

void RowReordering::moveRow(QWidget* row, int to) {
    const Views rows = m_column->views();
    const int from = int(rows.indexOf(row));
    if (from < 0 || to < 0 || to >= rows.size() || from == to)
        return;

    m_glides.clear();
    for (QWidget* each : rows)
        m_glides.append({each, each->y(), each->y()});
    m_move(from, to);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (auto& [each, start, end] : m_glides)
        end = each ? each->y() : start;
    m_glide.set(0);
    m_glide.animateTo(1, glideCurve);
}

} // namespace tolva
