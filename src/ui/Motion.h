#pragma once

#include <QAbstractAnimation>

#include <chrono>
#include <functional>

class QWidget;

namespace tolva {

/// How a value travels to its target: an easing over a fixed time, or a spring.
class Curve {
public:
    using Duration = std::chrono::milliseconds;

    static constexpr Curve linear(Duration duration) { return bezier(0, 0, 1, 1, duration); }
    static constexpr Curve easeIn(Duration duration) { return bezier(0.42, 0, 1, 1, duration); }
    static constexpr Curve easeOut(Duration duration) { return bezier(0, 0, 0.58, 1, duration); }
    static constexpr Curve easeInOut(Duration duration) { return bezier(0.42, 0, 0.58, 1, duration); }
    static constexpr Curve bezier(qreal x1, qreal y1, qreal x2, qreal y2, Duration duration) {
        return {duration, 0, {x1, y1, x2, y2}};
    }
    /// `response` is the period of the undamped swing. A `dampingFraction` (above 0) below 1 overshoots.
    static constexpr Curve spring(Duration response, qreal dampingFraction) { return {response, dampingFraction, {}}; }

    /// How long the motion takes; for a spring, until it has visibly settled.
    Duration duration() const;
    /// The share of the way covered after `elapsed`: 0 at the start, 1 from `duration()` on.
    qreal progress(Duration elapsed) const;

private:
    struct ControlPoints {
        qreal x1, y1, x2, y2;
    };

    constexpr Curve(Duration time, qreal damping, ControlPoints points)
        : m_time(time), m_damping(damping), m_points(points) {}

    bool isSpring() const { return m_damping > 0; }

    Duration m_time;
    qreal m_damping;
    ControlPoints m_points;
};

/// A number that moves to its target along a curve and reports each step. Nothing runs while it rests.
class AnimatedValue : private QAbstractAnimation {
public:
    AnimatedValue(qreal initial, std::function<void(qreal)> onChange);
    /// Repaints `widget` at each step.
    explicit AnimatedValue(QWidget* widget, qreal initial = 0);

    /// Hands a value made with `new` to `owner`.
    void deleteWith(QObject* owner) { setParent(owner); }

    qreal value() const { return m_value; }
    qreal target() const { return m_target; }
    bool isAnimating() const { return state() == Running; }

    /// Jumps there, ending any motion.
    void set(qreal value);
    /// Starts from the present value. `done` is dropped when another motion or `set` takes over.
    void animateTo(qreal target, Curve curve, std::function<void()> done = {});
    /// Runs from 0 to 1 again and again, until `set` or `animateTo`. Stop it when its view is hidden.
    void repeat(Curve curve);

private:
    int duration() const override;
    void updateCurrentTime(int milliseconds) override;
    void run(qreal from, qreal to, Curve curve, int loops);

    std::function<void(qreal)> m_onChange;
    std::function<void()> m_done;
    Curve m_curve = Curve::linear({});
    qreal m_start = 0;
    qreal m_value;
    qreal m_target;
};

} // namespace tolva
