#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tolva {

/// Bars that a wave travels through, swinging as far as the input is loud. It keeps no history of levels.
class Waveform : public QWidget {
public:
    /// `level` is between 0 and 1, and is asked at each frame.
    explicit Waveform(std::function<float()> level);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<float()> m_level;
    QElapsedTimer m_clock;
    QTimer m_frames;
};

} // namespace tolva
