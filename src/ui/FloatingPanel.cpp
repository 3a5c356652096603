#include "ui/FloatingPanel.h"

#include "platform/Compositor.h"
#include "platform/WindowInput.h"
#include "ui/Painter.h"
#include "ui/WindowGround.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace tolva {
namespace {

constexpr int dragThreshold = 3;

QRect between(const QRect& from, const QRect& to, qreal amount) {
    const auto mix = [amount](int a, int b) { return qRound(std::lerp(qreal(a), qreal(b), amount)); };
    return {QPoint(mix(from.left(), to.left()), mix(from.top(), to.top())),
            QPoint(mix(from.right(), to.right()), mix(from.bottom(), to.bottom()))};
}

} // namespace

FloatingPanel::FloatingPanel(const PanelStyle& style) : FloatingPanel(style, nullptr, floatingFlags) {
    setAttribute(Qt::WA_ShowWithoutActivating);
}

FloatingPanel::FloatingPanel(const PanelStyle& style, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_style(style),
      m_motion(0, [this](qreal amount) { place(between(m_motionStart, m_motionEnd, amount)); }),
      m_opacity(1, [this](qreal opacity) { setWindowOpacity(opacity); }),
      m_cornerRadius(style.cornerRadius, [this](qreal) { applyOutline(); }) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(&Compositor::shared(), &Compositor::changed, this, [this] { setPanelStyle(m_style); });
}

FloatingPanel::~FloatingPanel() {
    releaseKeyboard();
}

void FloatingPanel::setContent(QWidget* content) {
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    content->setGeometry(localContentRect());
    content->show();
}

QSize FloatingPanel::fittingSize() const {
    return m_content ? tolva::fittingSize(m_content) : QSize(0, 0);
}

void FloatingPanel::setPanelStyle(const PanelStyle& style, Curve radiusCurve) {
    m_style = style;
    if (m_cornerRadius.target() != style.cornerRadius) {
        if (isVisible() && radiusCurve.duration() > Curve::Duration::zero())
            m_cornerRadius.animateTo(style.cornerRadius, radiusCurve);
        else
            m_cornerRadius.set(style.cornerRadius);
    }
    place(m_contentRect);
    applyOutline();
}

void FloatingPanel::setShape(const QPainterPath& shape) {
    m_shape = shape;
    applyOutline();
}

void FloatingPanel::setContentRect(const QRect& rect) {
    m_motionStart = m_motionEnd = rect;
    m_motion.set(0);
}

void FloatingPanel::moveBy(const QPoint& offset) {
    setContentRect(m_contentRect.translated(offset));
}

void FloatingPanel::animateContentRect(const QRect& rect, Curve curve, Action done) {
    setContentRect(QRect(m_contentRect));
    m_motionEnd = rect;
    m_motion.animateTo(1, curve, std::move(done));
}

void FloatingPanel::fadeIn() {
    if (!isVisible())
        m_opacity.set(0);
    m_opacity.animateTo(1, m_style.fade);
    show();
    raise();
}

void FloatingPanel::fadeOut(Action done) {
    m_opacity.animateTo(0, isVisible() ? m_style.fade : Curve::linear({}), [this, done = std::move(done)] {
        hide();
        m_opacity.set(1);
        if (done)
            done();
    });
}

void FloatingPanel::takeKeyboard() {
    if (const WId holder = WindowInput::keyboardHolder(); holder != winId())
        m_previousKeyboardHolder = holder;
    // Qt stamps its request with the last event it saw, and X11 ignores that once the focus has moved since.
    if (windowHandle()->isExposed())
        WindowInput::giveKeyboardTo(winId());
    else
        activateWindow();
    // Qt overlooks a short absence of the keyboard, and so would not activate a panel that was hidden during one.
    if (QGuiApplication::focusWindow() == windowHandle())
        QApplication::setActiveWindow(this);
}

void FloatingPanel::releaseKeyboard() {
    const auto previous = std::exchange(m_previousKeyboardHolder, std::nullopt);
    if (previous && WindowInput::keyboardHolder() == winId())
        WindowInput::giveKeyboardTo(*previous);
}

void FloatingPanel::setVisible(bool visible) {
    if (!visible)
        releaseKeyboard();
    QWidget::setVisible(visible);
}

QMargins FloatingPanel::shadowMargins() const {
    return Compositor::shared().isActive() ? m_style.shadow.extent() : QMargins();
}

QRect FloatingPanel::localContentRect() const {
    const QMargins margins = shadowMargins();
    return {QPoint(margins.left(), margins.top()), m_contentRect.size()};
}

QPainterPath FloatingPanel::outline() const {
    const QRect content = localContentRect();
    return m_shape.isEmpty() ? roundedRect(content, m_cornerRadius.value()) : m_shape.translated(content.topLeft());
}

void FloatingPanel::place(const QRect& contentRect) {
    const bool isResized = std::exchange(m_contentRect, contentRect).size() != contentRect.size();
    setGeometry(contentRect.marginsAdded(shadowMargins()));
    if (m_content)
        m_content->setGeometry(localContentRect());
    if (isResized)
        applyOutline();
}

void FloatingPanel::applyOutline() {
    cutWindowToShape(this, outline());
    applyPointerRegion();
    update();
}

void FloatingPanel::applyPointerRegion() {
    // The window is certain to exist for the platform's own connection only once it has been exposed.
    if (windowHandle() && windowHandle()->isExposed()) {
        const QTransform toPixels = QTransform::fromScale(devicePixelRatio(), devicePixelRatio());
        WindowInput::setPointerRegion(winId(), m_style.ignoresPointer ? QRegion() : regionOf(toPixels.map(outline())));
    }
}

bool FloatingPanel::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        windowHandle()->installEventFilter(this);
        m_reportedFittingSize = fittingSize();
        break;
    case QEvent::Hide:
        m_drag.reset();
        m_opacity.set(1);
        break;
    case QEvent::LayoutRequest:
        if (const QSize size = fittingSize(); std::exchange(m_reportedFittingSize, size) != size)
            emit fittingSizeChanged();
        break;
    default: break;
    }
    return QWidget::event(event);
}

bool FloatingPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        applyPointerRegion();
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress && m_style.takesKeyboardOnClick)
        takeKeyboard();
    return QWidget::eventFilter(watched, event);
}

void FloatingPanel::paintEvent(QPaintEvent*) {
    Painter painter(this);
    if (Compositor::shared().isActive() && m_shape.isEmpty())
        m_style.shadow.paint(painter, localContentRect(), m_cornerRadius.value());
    else if (Compositor::shared().isActive())
        m_style.shadow.paint(painter, outline());
    paintWindowGround(painter, this, outline(), m_style.fill);
    if (m_shape.isEmpty())
        painter.strokeBorder(localContentRect(), m_cornerRadius.value(), m_style.border);
    else
        painter.strokeShape(outline(), m_style.border);
}

void FloatingPanel::mousePressEvent(QMouseEvent* event) {
    if (m_style.isDraggable && event->button() == Qt::LeftButton)
        m_drag = Drag{event->globalPosition().toPoint(), m_contentRect.topLeft()};
    else
        QWidget::mousePressEvent(event);
}

void FloatingPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag || !event->buttons().testFlag(Qt::LeftButton))
        return;
    const QPoint distance = event->globalPosition().toPoint() - m_drag->pointerStart;
    m_drag->hasBegun |= distance.manhattanLength() >= dragThreshold;
    if (!m_drag->hasBegun)
        return;
    setContentRect({m_drag->panelStart + distance, m_motionEnd.size()});
    emit movedByUser();
}

void FloatingPanel::mouseReleaseEvent(QMouseEvent*) {
    if (const auto drag = std::exchange(m_drag, std::nullopt); drag && drag->hasBegun)
        emit dragFinished();
}

} // namespace tolva
