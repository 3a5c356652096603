// How soon a region can be dragged, and whether a large capture holds up the main thread.

#include "bench/support/Report.h"
#include "gateway/ShareLinkBannerPresenter.h"
#include "gateway/TolvaAssetClient.h"
#include "platform/InputMonitor.h"
#include "platform/WindowInput.h"
#include "screenshots/CaptureHistoryStore.h"
#include "screenshots/ScreenshotNotifier.h"
#include "screenshots/ScreenshotUploader.h"
#include "screenshots/cards/CaptureCardStack.h"
#include "screenshots/cards/ScreenshotPreviewPanel.h"
#include "support/GatewayDevice.h"
#include "support/Require.h"
#include "support/RunningTolva.h"
#include "ui/Theme.h"

#include <QAbstractButton>

#include <span>

namespace tolva::bench {
namespace {

using namespace test;

constexpr int selections = 15;
constexpr QSize size4K{3840, 2160};

/// From the key reaching the X server until the screen is dimmed and the selector has the keyboard.
Milliseconds timeToSelector(const TestDesktop& desktop) {
    constexpr QPoint probe{100, 900};
    const QColor undimmed = desktop.screen().pixel(probe);
    const WId previousHolder = WindowInput::keyboardHolder();

    const InputMonitor monitor;
    std::optional<Clock::time_point> pressedAt;
    QObject::connect(&monitor, &InputMonitor::keyPressed, [&] { pressedAt = pressedAt.value_or(Clock::now()); });
    QProcess hand;
    startCommand(hand, {"xdotool", "key", "super+shift+2"}, desktop.environment());
    timeUntil([&] {
        return pressedAt && WindowInput::keyboardHolder() != previousHolder &&
               desktop.screen().pixel(probe) != undimmed;
    });
    const Milliseconds time = Clock::now() - *pressedAt;

    hand.waitForFinished();
    desktop.press("Escape");
    requireThat("the selector is gone", [&] { return desktop.screen().pixel(probe) == undimmed; });
    return time;
}

/// The wallpaper with a grainy photograph on a quarter of it, which is much work to encode.
Screenshot busyScreen(QSize size) {
    QImage image = TestDesktop::current().screenshot().scaled(size);
    QRandomGenerator random;
    for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.bits()), size_t(size.width()) * size.height() / 4))
        pixel ^= random.generate() & 0x0F0F0F;
    return {image};
}

TEST(Screenshots, Selector) {
    const TestDesktop& desktop = TestDesktop::current();
    RunningTolva tolva{desktop};
    report("hotkey to a selector ready for dragging, 1080p, from cold", timeToSelector(desktop), 50ms);
    report("hotkey to a selector ready for dragging, 1080p, used within the last minute",
           medianOf(selections, [&] { return timeToSelector(desktop); }), 50ms);
}

TEST(Screenshots, Encoding) {
    Theme::shared().apply(false);
    StandInGateway gateway;
    GatewayDevice device{gateway};
    const TolvaAssetClient assets{device.auth};
    ShareLinkBannerPresenter banners;
    const ScreenshotNotifier notifier{banners};
    CaptureHistoryStore history;
    const ScreenshotUploader uploader{assets, notifier, history};
    CaptureCardStack cards;

    const auto showAndUpload = [&](const Screenshot& screenshot) {
        const qsizetype uploaded = history.entries().size();
        const StallMonitor stalls;
        ScreenshotPreviewPanel card{screenshot, uploader};
        cards.present(card);
        for (auto* button : card.findChildren<QAbstractButton*>()) {
            if (button->accessibleName() == "Copy" || button->accessibleName() == "Upload")
                button->click();
        }
        requireThat("it is uploaded", [&] { return history.entries().size() > uploaded; });
        return stalls.longest();
    };
    note("longest stall for the first, small capture", showAndUpload(busyScreen({64, 64})).count(), "ms");
    report("longest stall while a 4K capture is encoded, copied and uploaded", showAndUpload(busyScreen(size4K)), 50ms);
}

} // namespace
} // namespace tolva::bench
