#include "ui/Color.h"

#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace tolva {

Color Color::mix(Color from, Color to, qreal amount) {
    const auto blend = [share = float(std::clamp(amount, 0.0, 1.0))](Components a, Components b) -> Components {
        const float alpha = std::lerp(a.alpha, b.alpha, share);
        const float weight = alpha > 0 ? std::min(1.F, b.alpha * share / alpha) : 0;
        return {std::lerp(a.red, b.red, weight), std::lerp(a.green, b.green, weight), std::lerp(a.blue, b.blue, weight),
                alpha};
    };
    return {blend(from.m_light, to.m_light), blend(from.m_dark, to.m_dark)};
}

QColor Color::resolve(const QWidget* widget) const {
    return Theme::isDark(widget) ? dark() : light();
}

Fill Fill::mix(const Fill& from, const Fill& to, qreal amount) {
    return {Color::mix(from.start, to.start, amount), Color::mix(from.end, to.end, amount),
            from.start == from.end ? to.direction : from.direction};
}

QBrush Fill::brush(const QWidget* widget, const QRectF& bounds) const {
    if (start == end)
        return start.resolve(widget);
    const QPointF last{direction == Direction::down ? bounds.left() : bounds.right(),
                       direction == Direction::right ? bounds.top() : bounds.bottom()};
    QLinearGradient gradient(bounds.topLeft(), last);
    gradient.setColorAt(0, start.resolve(widget));
    gradient.setColorAt(1, end.resolve(widget));
    return gradient;
}

} // namespace tolva
