#pragma once

#include "ui/View.h"

#include <QProgressBar>

namespace tolva {

/// A thin track, as wide as its column, that fills with the accent colour.
class ProgressBar : public QProgressBar, public Modifiers<ProgressBar> {
    Q_OBJECT

public:
    ProgressBar();

    /// From 0 to 1.
    ProgressBar* fraction(qreal done);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolva
