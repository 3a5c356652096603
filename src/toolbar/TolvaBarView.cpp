#include "toolbar/TolvaBarView.h"

#include "platform/Compositor.h"

namespace tolva {
namespace {

using namespace std::chrono_literals;

constexpr Curve collapseCurve = Curve::easeOut(140ms);
constexpr Curve tooltipCurve = Curve::easeOut(120ms);
constexpr qreal tooltipSlide = 3;
constexpr QSizeF pillSize{52, 6};
constexpr qreal pillInset = 2;

/// Room around the strip for its spring to overshoot and for the longest tooltip.
constexpr QMargins openMargins{360, 20, 360, 60};

/// The point that stays put while a frame grows: the one at the edge of the screen that it rests against.
QPointF anchorOf(const QRectF& frame, TolvaBarPosition position) {
    switch (position) {
    case TolvaBarPosition::notch: return {frame.center().x(), frame.top()};
    case TolvaBarPosition::topLeading: return frame.topLeft();
    case TolvaBarPosition::topTrailing: return frame.topRight();
    }
    Q_UNREACHABLE();
}

QTransform scaledAbout(QPointF anchor, qreal scale) {
    return QTransform::fromTranslate(anchor.x(), anchor.y()).scale(scale, scale).translate(-anchor.x(), -anchor.y());
}

} // namespace

TolvaBarView::TolvaBarView() : m_openness(0, [this](qreal) { refresh(); }), m_swell(0, [this](qreal) { refresh(); }) {
    setAccessibleName("Tolva Bar");
}

void TolvaBarView::setModel(const TolvaBarModel& model, const TolvaBarPlacement& placement) {
    const bool hasOtherActions = model.actions != m_model.actions;
    m_model = model;
    m_placement = placement;
    if (hasOtherActions)
        makeButtons();
    // Named as the tooltip reads, so that the name says what a click would do now.
    for (qsizetype index = 0; Button * button : m_buttons)
        button->setAccessibleName(m_model.tooltip(m_model.actions[index++]).label);
    refresh();
}

void TolvaBarView::expand() {
    if (!isExpanded())
        m_openness.animateTo(1, TolvaBarStyle::expandSpring);
}

void TolvaBarView::collapse(bool immediately) {
    setHovered(std::nullopt);
    if (immediately) {
        m_swell.set(0);
        m_openness.set(0);
    } else {
        setHovering(false);
        m_openness.animateTo(0, collapseCurve, [this] { refresh(); });
    }
}

void TolvaBarView::setHovering(bool isHovering) {
    m_swell.animateTo(isHovering, TolvaBarStyle::handleSpring);
}

QRect TolvaBarView::extent() const {
    if (!isExpanded() && m_openness.value() == 0)
        return m_placement.handleFrame;
    return (stripFrame() | m_placement.handleFrame).marginsAdded(openMargins) & m_placement.visibleFrame;
}

QRect TolvaBarView::hoverArea() const {
    return isExpanded() ? m_placement.handleFrame | stripFrame() | tooltipFrame() : m_placement.handleFrame;
}

QPainterPath TolvaBarView::outline() const {
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    // With a compositor, the clear margin of the slim handle can help the pointer to find it.
    if (Compositor::shared().isActive())
        shape.addRect(m_placement.handleFrame);
    else if (m_openness.value() < 0.5)
        shape.addPath(roundedRect(pillFrame(), capsuleRadius));
    if (m_openness.value() > 0)
        shape.addPath(stripScale().map(roundedRect(stripFrame(), capsuleRadius)));
    if (m_hovered)
        shape.addPath(roundedRect(tooltipFrame(), TolvaBarStyle::tooltipRadius));
    return shape.translated(-extent().topLeft());
}

void TolvaBarView::paintEvent(QPaintEvent*) {
    Painter painter{this};
    painter.translate(-extent().topLeft());
    const qreal openness = std::clamp(m_openness.value(), 0.0, 1.0);

    painter.setOpacity(1 - openness);
    painter.fillRounded(
        pillFrame(), capsuleRadius,
        Color::mix(TolvaBarStyle::handleIdle, TolvaBarStyle::handleActive, std::clamp(m_swell.value(), 0.0, 1.0)));
    if (m_hovered) {
        const qreal slide = tooltipSlide * (1 - m_tooltipReveal.value());
        const QPointF towardsStrip =
            m_placement.position == TolvaBarPosition::notch
                ? QPointF{0, -slide}
                : QPointF{m_placement.position == TolvaBarPosition::topTrailing ? slide : -slide, 0};
        painter.setOpacity(m_tooltipReveal.value());
        TolvaBarStyle::drawTooltip(painter, tooltipFrame().translated(towardsStrip.toPoint()),
                                   m_model.tooltip(*m_hovered));
    }
    if (openness > 0) {
        painter.setOpacity(openness);
        painter.setTransform(stripScale(), true);
        TolvaBarStyle::drawStrip(painter, stripFrame(),
                                 {m_model.actions, axisOf(m_placement.position), m_hovered, m_model.isRecording});
    }
}

/// The buttons have no look: the strip is drawn whole, so that it can be scaled.
void TolvaBarView::makeButtons() {
    setHovered(std::nullopt);
    qDeleteAll(std::exchange(m_buttons, {}));
    for (const TolvaBarAction action : m_model.actions) {
        auto* button = new Button{[this, action] { emit clicked(action); }};
        button->onHover([this, action](bool isInside) {
            if (isInside && isExpanded())
                setHovered(action);
            else if (m_hovered == action)
                setHovered(std::nullopt);
        });
        button->setFocusPolicy(Qt::NoFocus);
        button->setParent(this);
        m_buttons.append(button);
    }
}

void TolvaBarView::setHovered(std::optional<TolvaBarAction> action) {
    if (std::exchange(m_hovered, action) == action)
        return;
    m_tooltipReveal.set(0);
    if (action)
        m_tooltipReveal.animateTo(1, tooltipCurve);
    emit changed();
}

void TolvaBarView::refresh() {
    emit changed();
    const QRect strip = stripFrame().translated(-extent().topLeft());
    for (qsizetype index = 0; Button * button : m_buttons) {
        button->setGeometry(TolvaBarStyle::buttonFrame(strip, index++, axisOf(m_placement.position)));
        button->setVisible(isExpanded());
    }
    update();
}

QRect TolvaBarView::tooltipFrame() const {
    if (!m_hovered)
        return {};
    return m_placement.tooltipFrame(m_model.actions.size(), m_model.actions.indexOf(*m_hovered),
                                    TolvaBarStyle::tooltipSize(m_model.tooltip(*m_hovered)));
}

QRectF TolvaBarView::pillFrame() const {
    const QSizeF size{pillSize.width() * (1 + 0.18 * m_swell.value()), pillSize.height() * (1 + 0.6 * m_swell.value())};
    const QRectF handle = m_placement.handleFrame;
    QRectF pill{{}, axisOf(m_placement.position) == Qt::Horizontal ? size : size.transposed()};
    pill.moveCenter(handle.center());
    switch (m_placement.position) {
    case TolvaBarPosition::notch: pill.moveTop(handle.top() + pillInset); break;
    case TolvaBarPosition::topLeading: pill.moveLeft(handle.left() + pillInset); break;
    case TolvaBarPosition::topTrailing: pill.moveRight(handle.right() - pillInset); break;
    }
    return scaledAbout(anchorOf(handle, m_placement.position), 1 - 0.5 * m_openness.value()).mapRect(pill);
}

QTransform TolvaBarView::stripScale() const {
    return scaledAbout(anchorOf(stripFrame(), m_placement.position), 0.2 + 0.8 * m_openness.value());
}

} // namespace tolva
