#include "ui/Motion.h"

#include <QWidget>

#include <cmath>
#include <numbers>

namespace tolva {
namespace {

constexpr qreal settledDistance = 0.002;
constexpr int bisectionSteps = 24;

qreal cubic(qreal first, qreal second, qreal t) {
    return 3 * (1 - t) * (1 - t) * t * first + 3 * (1 - t) * t * t * second + t * t * t;
}

/// What is left of a unit displacement, `phase` radians of the undamped swing after its release.
qreal springDisplacement(qreal damping, qreal phase) {
    if (damping >= 1)
        return std::exp(-phase) * (1 + phase);
    const qreal frequency = std::sqrt(1 - damping * damping);
    return std::exp(-damping * phase) *
           (std::cos(frequency * phase) + damping / frequency * std::sin(frequency * phase));
}

} // namespace

Curve::Duration Curve::duration() const {
    if (!isSpring())
        return m_time;
    // The envelope decays as exp(-damping * phase); a well damped spring trails it by about two radians.
    const qreal damping = std::min(m_damping, 1.0);
    const qreal phase = -std::log(settledDistance) / damping + 2 * damping;
    return std::chrono::round<Duration>(m_time * phase / (2 * std::numbers::pi));
}

qreal Curve::progress(Duration elapsed) const {
    if (elapsed >= duration())
        return 1;
    if (elapsed <= Duration::zero())
        return 0;
    const qreal time = qreal(elapsed.count()) / qreal(m_time.count());
    if (isSpring())
        return 1 - springDisplacement(m_damping, 2 * std::numbers::pi * time);

    qreal low = 0;
    qreal high = 1;
    for (int step = 0; step < bisectionSteps; ++step) {
        const qreal middle = (low + high) / 2;
        (cubic(m_points.x1, m_points.x2, middle) < time ? low : high) = middle;
    }
    return cubic(m_points.y1, m_points.y2, low);
}

AnimatedValue::AnimatedValue(qreal initial, std::function<void(qreal)> onChange)
    : m_onChange(std::move(onChange)), m_value(initial), m_target(initial) {
    // Queued, so that `done` may destroy the owner of this value.
    connect(
        this, &QAbstractAnimation::finished, this,
        [this] {
            if (isAnimating())
                return;
            if (const auto done = std::exchange(m_done, {}))
                done();
        },
        Qt::QueuedConnection);
}

AnimatedValue::AnimatedValue(QWidget* widget, qreal initial)
    : AnimatedValue(initial, [widget](qreal) { widget->update(); }) {}

void AnimatedValue::set(qreal value) {
    m_done = {};
    stop();
    m_value = m_target = value;
    m_onChange(m_value);
}

void AnimatedValue::animateTo(qreal target, Curve curve, std::function<void()> done) {
    m_done = std::move(done);
    run(m_value, target, curve, 1);
}

void AnimatedValue::repeat(Curve curve) {
    m_done = {};
    run(0, 1, curve, -1);
}

void AnimatedValue::run(qreal from, qreal to, Curve curve, int loops) {
    stop();
    m_start = from;
    m_target = to;
    m_curve = curve;
    setLoopCount(loops);
    start();
}

int AnimatedValue::duration() const {
    return int(m_curve.duration().count());
}

void AnimatedValue::updateCurrentTime(int milliseconds) {
    m_value = std::lerp(m_start, m_target, m_curve.progress(Curve::Duration{milliseconds}));
    m_onChange(m_value);
}

} // namespace tolva
