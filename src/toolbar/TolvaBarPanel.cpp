#include "toolbar/TolvaBarPanel.h"

#include "platform/Compositor.h"
#include "toolbar/TolvaBarView.h"
#include "ui/Menu.h"
#include "ui/Theme.h"

#include <QMouseEvent>
#include <QWindow>

namespace tolva {
namespace {

using namespace std::chrono_literals;

constexpr auto hoverDelay = 40ms;
constexpr auto clickPauseAfterDrag = 250ms;
constexpr int dragThreshold = 5;

constexpr PanelStyle bare{.fill = Color::clear, .border = Color::clear, .shadow = {}};

} // namespace

TolvaBarPanel::TolvaBarPanel(const QRect& screenFrame, const QRect& visibleFrame, const TolvaBarModel& model)
    : FloatingPanel(bare), m_screenFrame(screenFrame), m_visibleFrame(visibleFrame), m_view(new TolvaBarView) {
    setWindowTitle("Tolva Bar");
    Theme::force(this, true);
    setContent(m_view);
    connect(m_view, &TolvaBarView::changed, this, &TolvaBarPanel::followView);
    connect(&Compositor::shared(), &Compositor::changed, this, &TolvaBarPanel::followView);
    connect(m_view, &TolvaBarView::clicked, this, [this](TolvaBarAction action) {
        if (!m_clicksIgnored.hasExpired())
            return;
        collapse(true);
        emit actionChosen(action);
    });
    m_hoverTimer.callOnTimeout(this, &TolvaBarPanel::checkPointer);
    setModel(model);
}

void TolvaBarPanel::setModel(const TolvaBarModel& model) {
    m_model = model;
    m_view->setModel(model, placement());
}

/// `FloatingPanel` filters the events of its native window, so these come before any button sees them.
bool TolvaBarPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle())
        return FloatingPanel::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter: pointerEntered(); break;
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton)
            m_drag = Drag{press->globalPosition().toPoint()};
        if (press->button() == Qt::RightButton && !m_drag) {
            showContextMenu();
            return true;
        }
        break;
    }
    case QEvent::MouseMove: dragMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()); break;
    case QEvent::MouseButtonRelease: dragEnded(); break;
    default: break;
    }
    return FloatingPanel::eventFilter(watched, event);
}

TolvaBarPlacement TolvaBarPanel::placement() const {
    return TolvaBarPlacement::resolve(m_model.spot, m_screenFrame, m_visibleFrame);
}

void TolvaBarPanel::followView() {
    setContentRect(m_view->extent().translated(m_drag ? m_drag->offset.value_or(QPoint{}) : QPoint{}));
    setShape(m_view->outline());
}

void TolvaBarPanel::pointerEntered() {
    if (m_hoverTimer.isActive())
        return;
    m_view->setHovering(true);
    m_hoverTimer.start(hoverDelay);
}

void TolvaBarPanel::checkPointer() {
    if (m_drag)
        return;
    if (m_view->hoverArea().contains(QCursor::pos()))
        m_view->expand();
    else
        collapse(false);
}

void TolvaBarPanel::collapse(bool immediately) {
    m_hoverTimer.stop();
    m_view->collapse(immediately);
}

void TolvaBarPanel::dragMoved(QPoint pointer) {
    if (!m_drag)
        return;
    const QPoint offset = pointer - m_drag->pointerStart;
    if (m_drag->offset || QLineF{{}, offset}.length() >= dragThreshold) {
        m_drag->offset = offset;
        m_view->setHovered(std::nullopt);
        followView();
    }
}

void TolvaBarPanel::dragEnded() {
    const auto drag = std::exchange(m_drag, std::nullopt);
    if (!drag || !drag->offset)
        return;
    m_clicksIgnored.setRemainingTime(clickPauseAfterDrag);
    m_model.spot = TolvaBarSpot::droppedAt(QRectF{placement().handleFrame}.center() + *drag->offset, m_screenFrame);
    m_view->setModel(m_model, placement());
    emit spotChosen(m_model.spot);
}

void TolvaBarPanel::showContextMenu() {
    collapse(true);
    auto* menu = new Menu{this};
    menu->addItem("Hide Tolva Bar", "eye.slash", [this] { emit hideRequested(); });
    menu->addItem("Reset Position", "arrow.counterclockwise", [this] { emit spotChosen({m_model.spot.position}); })
        ->setEnabled(m_model.spot.handle.has_value());
    menu->addSeparator();
    menu->addItem("Tolva Bar Settings…", [this] { emit settingsRequested(); });
    menu->openAt(QCursor::pos());
}

} // namespace tolva
