#include "dictation/views/Waveform.h"

#include "ui/Painter.h"

#include <cmath>

namespace tolva {
namespace {

using namespace std::chrono_literals;

constexpr int barCount = 22;
constexpr qreal barWidth = 2.5;
constexpr qreal barSpacing = 3.5;
constexpr qreal rowWidth = barCount * barWidth + (barCount - 1) * barSpacing;
constexpr int rowHeight = 22;
constexpr auto frameInterval = 40ms;

qreal barHeight(int index, qreal level, qreal seconds) {
    constexpr qreal middle = (barCount - 1) / 2.0;
    const qreal falloff = 1 - 0.55 * std::abs(index - middle) / middle;
    const qreal amplitude = level * 0.88 + 0.12;
    const qreal wave = (std::sin(seconds * 7 + index * 0.5) + 1) / 2;
    return barWidth + (rowHeight - barWidth) * falloff * amplitude * wave;
}

} // namespace

Waveform::Waveform(std::function<float()> level) : m_level(std::move(level)) {
    setFixedSize(qCeil(rowWidth), rowHeight);
    setAccessibleName("Input level");
    m_clock.start();
    m_frames.callOnTimeout(this, qOverload<>(&QWidget::update));
    m_frames.start(frameInterval);
}

void Waveform::paintEvent(QPaintEvent*) {
    Painter painter{this};
    const qreal level = m_level();
    const qreal seconds = static_cast<qreal>(m_clock.elapsed()) / 1000;
    for (int index = 0; index < barCount; ++index) {
        const qreal x = (width() - rowWidth) / 2 + index * (barWidth + barSpacing);
        const qreal bar = barHeight(index, level, seconds);
        painter.fillRounded({x, (rowHeight - bar) / 2, barWidth, bar}, capsuleRadius, Color::white.opacity(0.92));
    }
}

} // namespace tolva
