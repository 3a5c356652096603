#include "platform/ScreenCaptureStream.h"
#include "core/Files.h"
#include "platform/Compositor.h"
#include "support/OtherWindow.h"
#include "support/Require.h"
#include "support/TestDesktop.h"

#include <QSystemTrayIcon>
#include <QWidget>
#include <gmock/gmock.h>

#include <csignal>
#include <mutex>

namespace tolva {
namespace {

using namespace test;

const QRect area{200, 200, 600, 400};

/// The parameter says whether a compositor runs.
class ScreenCaptureStreamTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        desktop.movePointer({1500, 900});
        if (!GetParam())
            ::kill(Files::read(desktop.folder() + "/run/compositor.pid")->trimmed().toInt(), SIGTERM);
        requireThat("the compositor is as wanted", [] { return Compositor::shared().isActive() == GetParam(); });
    }

    void TearDown() override {
        stream.reset();
        if (!GetParam())
            desktop.add("compositor");
    }

    void start(QRect captured = area) {
        m_origin = captured.topLeft();
        stream.emplace(ScreenCaptureStream::Configuration{captured, 30}, [this](const ScreenFrame& frame) {
            const std::lock_guard locked{m_mutex};
            m_frames << frame.image.copy();
        });
        ASSERT_TRUE(await(stream->start({})));
    }

    QList<QImage> frames() {
        const std::lock_guard locked{m_mutex};
        return m_frames;
    }

    bool comesToShow(QPoint position, QColor color) {
        return waitUntil([&] { return frames().last().pixelColor(position - m_origin) == color; });
    }

    void showOwn(QWidget& window, QRect geometry, QColor color) {
        window.setPalette(color);
        window.setGeometry(geometry);
        window.show();
        requireThat("it shows", [&] { return desktop.screen().pixel(geometry.center()) == color; });
    }

    TestDesktop& desktop = TestDesktop::current();
    const QString display = desktop.environment().value("DISPLAY");

private:
    std::mutex m_mutex;
    QList<QImage> m_frames;
    QPoint m_origin;

protected:
    std::optional<ScreenCaptureStream> stream;
};

TEST_P(ScreenCaptureStreamTest, FollowsWindowsAsTheyChangeMoveAndGo) {
    requireThat("the wallpaper shows", [&] { return desktop.screen().pixel({0, 500}) != Qt::black; });
    start();
    const QImage wallpaper = frames().last();
    EXPECT_EQ(wallpaper, desktop.screenshot(area).convertToFormat(wallpaper.format()));

    std::optional<OtherWindow> window{std::in_place, display, QRect{150, 150, 200, 200}, Qt::red};
    EXPECT_TRUE(comesToShow({349, 349}, Qt::red));
    window->setColor(Qt::blue);
    EXPECT_TRUE(comesToShow({349, 349}, Qt::blue));
    window->setGeometry({400, 300, 200, 200});
    EXPECT_TRUE(comesToShow({400, 300}, Qt::blue));
    window->setGeometry({400, 300, 900, 900});
    window->setColor(Qt::green);
    EXPECT_TRUE(comesToShow({799, 599}, Qt::green));

    stream->setPaused(true);
    window.reset();
    stream->setPaused(false);
    EXPECT_TRUE(waitUntil([&] { return frames().last() == wallpaper; }));

    desktop.movePointer({500, 400});
    EXPECT_TRUE(waitUntil([&] { return frames().last() != wallpaper; }));
    EXPECT_NE(frames().last().copy(280, 180, 40, 40), wallpaper.copy(280, 180, 40, 40));
}

TEST_P(ScreenCaptureStreamTest, LeavesOwnWindowsOutOfEveryFrameUnlessTheyAreIncluded) {
    QWidget framed, panel{nullptr, Qt::X11BypassWindowManagerHint}, bubble{nullptr, Qt::X11BypassWindowManagerHint};
    const OtherWindow below{display, {200, 200, 300, 400}, Qt::blue};
    showOwn(panel, {220, 220, 100, 100}, Qt::red);
    start();
    showOwn(framed, {600, 300, 100, 100}, Qt::red);
    bubble.setMask(QRegion{0, 0, 100, 100, QRegion::Ellipse});
    showOwn(bubble, {300, 400, 100, 100}, Qt::green);
    below.setColor(Qt::yellow);
    EXPECT_TRUE(comesToShow({350, 450}, Qt::yellow));

    stream->setIncludedWindows({bubble.winId()});
    EXPECT_TRUE(comesToShow({350, 450}, Qt::green));
    EXPECT_TRUE(comesToShow({302, 402}, Qt::yellow));
    stream->setIncludedWindows({});
    EXPECT_TRUE(comesToShow({350, 450}, Qt::yellow));

    const QList<QImage> taken = frames();
    for (const QImage& frame : taken) {
        EXPECT_NE(frame.pixelColor(70, 70), Qt::red);
        EXPECT_EQ(frame.copy(300, 0, 300, 400), taken.first().copy(300, 0, 300, 400)); // No title bar either.
    }
}

TEST_P(ScreenCaptureStreamTest, KeepsThePanelThatHoldsTheTrayIcon) {
    QPixmap picture{32, 32};
    picture.fill(Qt::magenta);
    QSystemTrayIcon icon{picture};
    icon.show();
    requireThat("the icon is in the tray", [&] { return !desktop.screen().trayIcons().isEmpty(); });
    start(desktop.screen().geometry());
    EXPECT_TRUE(comesToShow(desktop.screen().trayIcons().first().geometry.center(), Qt::magenta));
}

INSTANTIATE_TEST_SUITE_P(Compositor, ScreenCaptureStreamTest, testing::Bool());

} // namespace
} // namespace tolva
