#include "ui/View.h"

#include "ui/DesignTokens.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QPointer>

namespace tolva {

QSize fittingSize(const QWidget* view) {
    view->ensurePolished();
    QSize size = view->sizeHint().boundedTo(view->maximumSize()).expandedTo(view->minimumSize());
    if (view->hasHeightForWidth())
        size.setHeight(qBound(view->minimumHeight(), view->heightForWidth(size.width()), view->maximumHeight()));
    return size;
}

QWidget* expanding(QWidget* view, Qt::Orientations directions) {
    QSizePolicy policy = view->sizePolicy();
    if (directions & Qt::Horizontal)
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
    if (directions & Qt::Vertical)
        policy.setVerticalPolicy(QSizePolicy::Expanding);
    view->setSizePolicy(policy);
    return view;
}

void setViewOpacity(QWidget* view, qreal opacity) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
    effect->setEnabled(opacity < 1);
}

void endStaleHover(const QWidget* view) {
    if (!view)
        return;
    QList<QPointer<QWidget>> left;
    for (QWidget* other : view->window()->findChildren<QWidget*>()) {
        if (other->testAttribute(Qt::WA_UnderMouse) && !other->rect().contains(other->mapFromGlobal(QCursor::pos())))
            left.append(other);
    }
    for (const QPointer<QWidget>& other : std::as_const(left)) {
        QEvent leave(QEvent::Leave);
        if (other)
            QCoreApplication::sendEvent(other, &leave);
    }
}

Color inheritedForeground(const QWidget* view) {
    for (; view && !view->isWindow(); view = view->parentWidget()) {
        const auto* source = dynamic_cast<const ForegroundSource*>(view->parentWidget());
        if (const auto color = source ? source->foregroundColor() : std::nullopt)
            return *color;
    }
    return DesignTokens::textPrimary;
}

} // namespace tolva
