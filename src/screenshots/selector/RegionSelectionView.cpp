#include "screenshots/selector/RegionSelectionView.h"

#include "screenshots/selector/RegionGeometry.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>

namespace tolva {
namespace {

constexpr Font labelFont = Font{12}.semibold();
constexpr QMargins labelPadding{10, 5, 10, 5};
constexpr qreal labelCornerRadius = 6;
constexpr Color labelGround = Color::black.opacity(0.78);
constexpr QMargins borderReach{3, 3, 3, 3};

} // namespace

RegionSelectionView::RegionSelectionView(const QScreen& screen, bool isOverStill)
    : SelectionView(screen, "Select an area", isOverStill), m_scale(screen.devicePixelRatio()) {
    setCursor(Qt::CrossCursor);
}

bool RegionSelectionView::fits(const QScreen& screen, bool isOverStill) const {
    return displayID() == tolva::displayID(screen) && m_scale == screen.devicePixelRatio() &&
           geometry() == screen.geometry() && testAttribute(Qt::WA_TranslucentBackground) == isSeeThrough(isOverStill);
}

void RegionSelectionView::showEvent(QShowEvent*) {
    m_anchor.reset();
    m_dragged = {};
}

void RegionSelectionView::paintEvent(QPaintEvent*) {
    Painter painter(this);
    drawDimming(painter, m_dragged);
    if (m_dragged.isEmpty()) {
        drawHint(painter, {{"viewfinder", "Drag to select an area"}, {"display", "Click for the whole screen"}});
        return;
    }
    painter.fillRounded(labelRect(), labelCornerRadius, labelGround);
    painter.drawLabel(labelRect(), labelText(), labelFont, Color::white);
}

void RegionSelectionView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_anchor = event->position().toPoint();
}

void RegionSelectionView::mouseMoveEvent(QMouseEvent* event) {
    if (m_anchor)
        setDragged(rectBetween(*m_anchor, event->position().toPoint()));
}

void RegionSelectionView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_anchor)
        return;
    const QRect dragged = rectBetween(*std::exchange(m_anchor, std::nullopt), event->position().toPoint());
    emit chosen({displayID(), selectedRect(dragged, rect()), m_scale});
}

void RegionSelectionView::setDragged(const QRect& dragged) {
    update(changingArea());
    m_dragged = dragged;
    update(changingArea());
}

QString RegionSelectionView::labelText() const {
    return sizeLabelText(m_dragged.size(), m_scale);
}

QRect RegionSelectionView::labelRect() const {
    // Measured with every digit as a zero, so that the box does not tremble as the figures run.
    static const QRegularExpression digit("\\d");
    const QSize textSize = QFontMetrics(labelFont).size(Qt::TextSingleLine, labelText().replace(digit, "0"));
    return sizeLabelRect(m_dragged, textSize.grownBy(labelPadding), rect());
}

QRect RegionSelectionView::changingArea() const {
    return m_dragged.isEmpty() ? rect() : (m_dragged | labelRect()) + borderReach;
}

} // namespace tolva
