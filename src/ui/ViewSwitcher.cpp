#include "ui/ViewSwitcher.h"

#include "ui/View.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>

namespace tolva {
namespace {

/// `presence` runs from 0, when the view is gone, to 1, when it is in its place.
void drawInTransit(QPainter& painter, const QPixmap& picture, Transition transition, qreal presence) {
    const QSizeF size = picture.deviceIndependentSize();
    QRectF target{{}, size * std::lerp(transition.scale, 1.0, presence)};
    target.moveCenter(QRectF{{}, size}.center() + transition.offset * (1 - presence));

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(presence);
    painter.drawPixmap(target, picture, picture.rect());
    painter.restore();
}

QPixmap pictureOf(QWidget* view) {
    QPixmap picture{view->size() * view->devicePixelRatioF()};
    picture.setDevicePixelRatio(view->devicePixelRatioF());
    picture.fill(Qt::transparent);
    view->render(&picture, {}, {}, QWidget::DrawChildren);
    return picture;
}

} // namespace

/// Draws the arriving view, which takes clicks and keys from the start.
class ViewSwitcher::EntranceEffect : public QGraphicsEffect {
public:
    explicit EntranceEffect(const ViewSwitcher& switcher) : m_switcher(switcher) {}

protected:
    void draw(QPainter* painter) override {
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, nullptr, NoPad);
        drawInTransit(*painter, picture, m_switcher.m_transition, m_switcher.m_progress.value());
    }

private:
    const ViewSwitcher& m_switcher;
};

ViewSwitcher::ViewSwitcher() : m_progress(1, [this](qreal) { update(); }) {}

ViewSwitcher* ViewSwitcher::filling() {
    m_fills = true;
    expanding(this, Qt::Horizontal | Qt::Vertical);
    return this;
}

void ViewSwitcher::setView(QWidget* view, Transition transition, Curve curve) {
    QWidget* const leaving = std::exchange(m_view, view);
    m_leavingTransition = std::exchange(m_transition, transition);
    if (leaving) {
        leaving->setGraphicsEffect(nullptr);
        m_leavingPicture = pictureOf(leaving);
        leaving->hide();
        leaving->deleteLater();

        view->setGraphicsEffect(new EntranceEffect{*this});
        m_progress.set(0);
        m_progress.animateTo(1, curve, [this] { endTransition(); });
    }
    view->setParent(this);
    placeView();
    view->show();
    updateGeometry();
}

QSize ViewSwitcher::sizeHint() const {
    return m_view && !m_fills ? fittingSize(m_view).expandedTo(minimumSize()).boundedTo(maximumSize()) : QSize{};
}

bool ViewSwitcher::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        placeView();
        updateGeometry();
    } else if (event->type() == QEvent::Resize) {
        placeView();
    }
    return QWidget::event(event);
}

void ViewSwitcher::paintEvent(QPaintEvent*) {
    if (m_leavingPicture.isNull())
        return;
    QPainter painter{this};
    drawInTransit(painter, m_leavingPicture, m_leavingTransition, 1 - m_progress.value());
}

void ViewSwitcher::placeView() {
    if (m_view)
        m_view->resize(m_fills ? size() : sizeHint());
}

void ViewSwitcher::endTransition() {
    m_leavingPicture = {};
    m_view->setGraphicsEffect(nullptr);
    update();
}

} // namespace tolva
