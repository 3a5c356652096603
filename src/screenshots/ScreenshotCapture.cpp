#include "screenshots/ScreenshotCapture.h"

#include "core/Logger.h"
#include "platform/ImageEncoding.h"
#include "platform/ScreenPermission.h"
#include "screenshots/cards/CaptureCardStack.h"
#include "screenshots/selector/RegionSelector.h"
#include "ui/Alert.h"
#include "ui/Screens.h"
#include "ui/Shadow.h"

#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>

namespace tolva {
namespace {

const Logger logger{"ScreenshotCapture"};

void reportFailure(const QString& reason) {
    logger.error("Capture failed: " + reason);
    Alert{"Couldn’t take the screenshot", reason}.show();
}

QImage withShadow(const QImage& window, qreal scale) {
    const Shadow shadow{.opacity = 0.4, .radius = 18 * scale, .offsetY = 12 * scale};
    const QMargins margins = shadow.extent();
    const QRect place(QPoint(margins.left(), margins.top()), window.size());
    QImage image(window.size().grownBy(margins), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        shadow.paint(painter, place, 0);
        painter.drawImage(place, window);
    }
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace

Task<std::optional<QImage>> ScreenshotCapture::captureImage(Mode mode, Start start, std::stop_token stop) {
    if (m_isCapturing || m_selector.isSelecting())
        co_return std::nullopt;
    if (!ScreenPermission::request()) {
        reportFailure("Tolva can capture the screen only on an X11 desktop.");
        co_return std::nullopt;
    }
    const QScopedValueRollback capturing(m_isCapturing, true);
    if (start == Start::afterRepaint && mode != Mode::fullscreen)
        co_await sleepFor(StillCapture::repaintDelay, stop);

    auto image = co_await take(mode, stop);
    if (image && image->isNull()) {
        reportFailure(mode == Mode::window ? "The window is no longer on screen." : "The screen could not be read.");
        image.reset();
    }
    co_return image;
}

Task<std::optional<QByteArray>> ScreenshotCapture::capture(Mode mode, std::stop_token stop) {
    const auto image = co_await captureImage(mode, Start::afterRepaint, stop);
    if (!image)
        co_return std::nullopt;
    co_return co_await inBackground([image] { return ImageEncoding::pngData(*image); }, stop);
}

Task<std::optional<QImage>> ScreenshotCapture::take(Mode mode, std::stop_token stop) {
    if (mode == Mode::area)
        co_return co_await takeArea(stop);
    if (mode == Mode::window)
        co_return co_await takeWindow(stop);
    const QScreen* screen = screenUnderPointer();
    co_return co_await takeDisplay(screen ? displayID(*screen) : QString(), stop);
}

Task<std::optional<QImage>> ScreenshotCapture::takeArea(std::stop_token stop) {
    // The user chooses from a still picture, so that what was on screen at the hotkey is what is captured.
    const FrozenDisplays displays = freezeDisplays();
    const QRegion cards = m_cards.coveredArea();
    const auto region = co_await m_selector.presentOver(displays, stop);
    if (!region)
        co_return std::nullopt;

    const QRect pixels = region->deviceRect().translated(-StillCapture::pixelFrame(*region->display()).topLeft());
    QImage display = displays.value(region->displayID);
    if (cards.intersects(region->globalRect()))
        display = co_await takeDisplay(region->displayID, stop);
    co_return pixels == display.rect() ? display : display.copy(pixels);
}

Task<std::optional<QImage>> ScreenshotCapture::takeWindow(std::stop_token stop) {
    const auto window = co_await m_selector.pickWindow(stop);
    if (!window)
        co_return std::nullopt;
    const qreal scale = screenUnderPointer()->devicePixelRatio();
    const QImage image = co_await StillCapture::ofWindow(*window, stop);
    co_return image.isNull() ? QImage() : withShadow(image, scale);
}

Task<QImage> ScreenshotCapture::takeDisplay(QString displayID, std::stop_token stop) {
    m_cards.setConcealed(true);
    const auto reveal = qScopeGuard([this] { m_cards.setConcealed(false); });
    co_await sleepFor(StillCapture::repaintDelay, stop);
    const QScreen* screen = screenWithDisplayID(displayID);
    co_return screen ? StillCapture::ofScreen(*screen) : QImage();
}

} // namespace tolva
