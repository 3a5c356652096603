#include "screenshots/selector/RecordingRegionOverlay.h"

#include "platform/Compositor.h"
#include "platform/StillCapture.h"
#include "screenshots/selector/RegionGeometry.h"
#include "ui/FloatingPanel.h"

#include <QPainter>
#include <QScreen>

namespace tolva {
namespace {

constexpr Color dimming = Color::black.opacity(0.5);
constexpr Color outlineColor = Color::red;
constexpr QMargins outlineWidths{2, 2, 2, 2};

} // namespace

/// The overlay's window.
class RecordingDimView : public FloatingPanel {
public:
    RecordingDimView(const QScreen& screen, const QRect& region)
        : FloatingPanel({.cornerRadius = 0, .shadow = {}, .ignoresPointer = true}), m_region(region) {
        setWindowTitle("Recorded area");
        setContentRect({StillCapture::pixelFrame(screen).topLeft(), screen.size()});
        follow(&Compositor::shared(), &Compositor::changed, this, [this] { reshape(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const QRect& band : bands())
            painter.fillRect(band, (Compositor::shared().isActive() ? dimming : outlineColor).resolve());
    }

private:
    QList<QRect> bands() const {
        return dimRects(m_region, Compositor::shared().isActive() ? rect() : (m_region + outlineWidths) & rect());
    }

    void reshape() {
        QPainterPath shape;
        for (const QRect& band : bands())
            shape.addRect(band);
        setShape(shape);
        setVisible(!shape.isEmpty());
    }

    QRect m_region;
};

RecordingRegionOverlay::RecordingRegionOverlay() = default;
RecordingRegionOverlay::~RecordingRegionOverlay() = default;

void RecordingRegionOverlay::show(const RecordingRegion& region) {
    hide();
    if (const QScreen* screen = region.display())
        m_window = std::make_unique<RecordingDimView>(*screen, region.rect);
}

void RecordingRegionOverlay::hide() {
    m_window.reset();
}

void RecordingRegionOverlay::moveBy(const QPoint& offset) {
    if (m_window)
        m_window->moveBy(offset);
}

} // namespace tolva
