#include "selection/SelectionGestures.h"

#include <QLineF>

#include <utility>

namespace tolva {
namespace {

constexpr qreal dragDistance = 4;
constexpr std::chrono::milliseconds doubleClickInterval{500};

bool isDrag(QPoint from, QPoint to) {
    return QLineF(from, to).length() >= dragDistance;
}

} // namespace

bool isSelectingKey(const GlobalKeyEvent& event) {
    if (event.modifiers & Qt::ShiftModifier)
        return event.isNavigation();
    return event.modifiers == Qt::ControlModifier && event.key == Qt::Key_A;
}

bool isDeselectingKey(const GlobalKeyEvent& event) {
    if (isSelectingKey(event))
        return false;
    if (event.modifiers == Qt::ControlModifier)
        return event.key != Qt::Key_C;
    return event.modifiers == Qt::NoModifier || event.modifiers == Qt::ShiftModifier;
}

void MouseGesture::press(QPoint position, Clock::time_point time) {
    m_isRepeatedClick =
        m_lastPressTime && time - *m_lastPressTime <= doubleClickInterval && !isDrag(m_lastPressLocation, position);
    m_mouseDownLocation = m_lastPressLocation = position;
    m_lastPressTime = time;
}

bool MouseGesture::release(QPoint position) {
    const auto pressedAt = std::exchange(m_mouseDownLocation, std::nullopt);
    return pressedAt && (m_isRepeatedClick || isDrag(*pressedAt, position));
}

} // namespace tolva
