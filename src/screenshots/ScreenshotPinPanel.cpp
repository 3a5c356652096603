#include "screenshots/ScreenshotPinPanel.h"

#include "screenshots/cards/CardControls.h"
#include "screenshots/cards/CardPlacement.h"
#include "ui/Layout.h"
#include "ui/Screens.h"

namespace tolva {
namespace {

constexpr qreal cornerRadius = 8;
constexpr qreal largestShareOfScreen = 0.7;
/// Room for the close button.
constexpr QSize smallestSize{44, 44};
constexpr QPoint cascadeStep{28, 28};

QImage shrunkToFit(const QImage& image, QSize room, qreal scale) {
    const QSize pixels = room * scale;
    QImage fitted = image.size().boundedTo(pixels) == image.size()
                        ? image
                        : image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(scale);
    return fitted;
}

Canvas* picture(const QImage& image) {
    return canvas([image](Painter& painter, const QRectF& bounds) {
        // A clip path is not antialiased, so the rounded shape is filled with the picture instead.
        const QSizeF slack = bounds.size() - image.deviceIndependentSize();
        const QRectF place(QPoint(int(slack.width() / 2), int(slack.height() / 2)), image.deviceIndependentSize());
        painter.setBrushOrigin(place.topLeft());
        painter.fillPath(roundedRect(place, cornerRadius), image);
        painter.strokeBorder(bounds, cornerRadius, DesignTokens::panelBorder);
    });
}

} // namespace

ScreenshotPinPanel::ScreenshotPinPanel(const QImage& image, int index)
    : FloatingPanel({.cornerRadius = cornerRadius, .border = {}, .isDraggable = true}) {
    const QRect screenFrame = targetScreenFrame();
    const QImage fitted = shrunkToFit(image, screenFrame.size() * largestShareOfScreen, devicePixelRatio());

    Button* close = cardCircleButton("xmark", "Unpin", [this] { emit closeRequested(); })
                        ->fill(Color::black.opacity(0.55), Color::black.opacity(0.75))
                        ->opacity(0);
    setWindowTitle("Pinned screenshot");
    setContent(zstack({picture(fitted)->fillWidth()->fillHeight(),
                       box(close)->padding(cardInset)->aligned(Qt::AlignTop | Qt::AlignLeft)})
                   ->onHover([close](bool isHovered) { close->opacity(isHovered); }));

    QRect rect({}, fitted.deviceIndependentSize().toSize().expandedTo(smallestSize));
    rect.moveCenter(screenFrame.center() + cascadeStep * index);
    setContentRect(clampedInto(rect, screenFrame));
    fadeIn();
}

} // namespace tolva
