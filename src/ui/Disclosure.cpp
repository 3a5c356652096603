#include "ui/Disclosure.h"

#include <QEvent>

namespace tolva {
namespace {

int heightOf(const QWidget* view, int width) {
    if (!view)
        return 0;
    return view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
}

} // namespace

Disclosure::Disclosure(Curve curve, Entrance entrance)
    : m_curve(curve), m_entrance(entrance), m_progress(1, [this](qreal) {
          updateGeometry();
          arrange();
      }) {
    fillWidth();
}

void Disclosure::setView(QWidget* view) {
    m_startHeight = heightForWidth(width());
    dropLeavingView();
    m_leavingView = std::exchange(m_view, view);
    if (m_leavingView)
        m_leavingView->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (view) {
        view->setParent(this);
        view->show();
    }

    if (isVisible()) {
        m_progress.set(0);
        m_progress.animateTo(1, m_curve, [this] { dropLeavingView(); });
    } else {
        dropLeavingView();
        m_progress.set(1);
    }
}

int Disclosure::heightForWidth(int width) const {
    return qMax(0, qRound(std::lerp(m_startHeight, heightOf(m_view, width), m_progress.value())));
}

bool Disclosure::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        arrange();
    return QWidget::event(event);
}

void Disclosure::arrange() {
    place(m_leavingView, 1 - m_progress.value());
    place(m_view, m_progress.value());
}

void Disclosure::place(QWidget* view, qreal opacity) {
    if (!view)
        return;
    const int wanted = heightOf(view, width());
    view->setGeometry(0, m_entrance == Entrance::fromTop ? height() - wanted : 0, width(), wanted);
    setViewOpacity(view, opacity);
}

void Disclosure::dropLeavingView() {
    if (QWidget* view = std::exchange(m_leavingView, nullptr)) {
        view->hide();
        view->deleteLater();
    }
}

} // namespace tolva
