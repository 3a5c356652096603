#include "platform/ScreenCaptureStream.h"

#include "platform/Compositor.h"
#include "platform/x11/FramePool.h"
#include "platform/x11/ScreenScene.h"

#include <QPainter>
#include <QThread>

#include <xcb/randr.h>

#include <mutex>

namespace tolva {
namespace {

using Clock = std::chrono::steady_clock;

/// Without a compositor, the covered parts of windows have no contents until their applications have drawn them.
constexpr auto repaintTime = 150ms;

/// The pointer as it shows in the captured area; empty when it is elsewhere.
struct Cursor {
    QImage image;
    QPoint position;

    bool operator==(const Cursor&) const = default;
};

Cursor readCursor(const x11::Connection& connection, const QRect& area) {
    const auto cursor = connection.reply(xcb_xfixes_get_cursor_image, xcb_xfixes_get_cursor_image_reply);
    if (!cursor)
        return {};
    const QRect frame{cursor->x - cursor->xhot, cursor->y - cursor->yhot, cursor->width, cursor->height};
    if (!frame.intersects(area))
        return {};
    const QImage image{reinterpret_cast<const uchar*>(xcb_xfixes_get_cursor_image_cursor_image(cursor.get())),
                       frame.width(), frame.height(), QImage::Format_ARGB32_Premultiplied};
    return {image.copy(), frame.topLeft() - area.topLeft()};
}

/// Takes a picture whenever the scene or the cursor has changed.
class Grabber {
public:
    Grabber(x11::Connection& connection, const ScreenCaptureStream::Configuration& configuration,
            x11::OwnWindows ownWindows)
        : m_connection(connection), m_configuration(configuration), m_scene(connection, configuration.area, ownWindows),
          m_frames(connection, configuration.area.size()) {}

    /// A null image when nothing has changed, or when the receiver is behind: the change then waits for a later call.
    Result<QImage> grab(const QList<xcb_window_t>& includedWindows) {
        if (xcb_connection_has_error(m_connection.xcb()))
            return Error{"The connection to the display was lost."};
        if (m_frames.isExhausted())
            return QImage{};
        m_scene.setIncludedWindows(includedWindows);
        const Cursor cursor = m_configuration.showsCursor ? readCursor(m_connection, m_configuration.area) : Cursor{};
        const bool hasCursorChanged = std::exchange(m_cursor, cursor) != cursor;
        if (!m_scene.update() && !hasCursorChanged)
            return QImage{};

        Result<QImage> image = m_frames.read(m_scene.pixmap());
        if (image && !cursor.image.isNull())
            QPainter{&*image}.drawImage(cursor.position, cursor.image);
        return image;
    }

private:
    x11::Connection& m_connection;
    ScreenCaptureStream::Configuration m_configuration;
    x11::ScreenScene m_scene;
    x11::FramePool m_frames;
    Cursor m_cursor;
};

} // namespace

/// Looks at the screen at the frame rate. When it is late, it passes over the times that it has missed.
class ScreenCaptureStream::Thread : public QThread {
public:
    struct Wishes {
        bool isPaused = false;
        QList<xcb_window_t> includedWindows;
    };

    Thread(ScreenCaptureStream& stream, const Configuration& configuration, Output output)
        : m_stream(stream), m_configuration(configuration), m_output(std::move(output)),
          m_interval(Clock::duration{1s} / configuration.frameRate),
          m_startDelay(Compositor::shared().isActive() ? 0ms : repaintTime) {
        setObjectName("screen capture");
    }

    ~Thread() override {
        quit();
        wait();
    }

    void change(const std::function<void(Wishes&)>& edit) {
        const std::lock_guard locked{m_mutex};
        edit(m_wishes);
    }

    const Completion<Result<>>& started() const { return m_started; }

private:
    void run() override {
        const auto connection = x11::Connection::open();
        if (!connection || !x11::ScreenScene::prepare(*connection))
            return report(Error{"This desktop does not let Tolva record the screen."});
        Grabber grabber{*connection, m_configuration, m_ownWindows};
        const QObject watcher;
        const auto rootEvents = watchDisplays(*connection, watcher);

        const Clock::time_point origin = Clock::now() + m_startDelay;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        timer.callOnTimeout([&] {
            const Clock::time_point time = origin + (Clock::now() - origin) / m_interval * m_interval;
            if (takeFrame(grabber, time))
                timer.start(
                    std::max(std::chrono::ceil<std::chrono::milliseconds>(time + m_interval - Clock::now()), 0ms));
        });
        timer.start(m_startDelay);
        exec();
    }

    /// Qt's screens may learn of a change late, or not at all when a monitor only moves. The server tells of monitors
    /// by configuring the root window, and of outputs by RandR's own events.
    [[nodiscard]] std::unique_ptr<x11::EventSelection> watchDisplays(x11::Connection& connection,
                                                                     const QObject& context) {
        const auto tell = [&stream = m_stream] {
            QMetaObject::invokeMethod(&stream, [&stream] { emit stream.displaysChanged(); });
        };
        connection.subscribe<xcb_configure_notify_event_t>(XCB_CONFIGURE_NOTIFY, &context,
                                                           [tell, root = connection.root()](const auto& event) {
                                                               if (event.window == root)
                                                                   tell();
                                                           });
        const auto* randr = connection.extension(xcb_randr_id);
        if (randr && connection.reply(xcb_randr_query_version, xcb_randr_query_version_reply, XCB_RANDR_MAJOR_VERSION,
                                      XCB_RANDR_MINOR_VERSION)) {
            xcb_randr_select_input(connection.xcb(), connection.root(),
                                   XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE);
            for (const uint8_t type : {XCB_RANDR_SCREEN_CHANGE_NOTIFY, XCB_RANDR_NOTIFY})
                connection.subscribe<xcb_generic_event_t>(randr->first_event + type, &context,
                                                          [tell](const auto&) { tell(); });
        }
        return connection.selectEvents(connection.root(), XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    }

    bool takeFrame(Grabber& grabber, Clock::time_point time) {
        Wishes wishes;
        change([&](const Wishes& current) { wishes = current; });
        if (wishes.isPaused)
            return true;
        Result<QImage> image = grabber.grab(wishes.includedWindows);
        if (!image) {
            report(image.error());
            return false;
        }
        if (!image->isNull())
            m_output({*std::move(image), time});
        if (!std::exchange(m_hasTakenFrame, true))
            report({});
        return true;
    }

    /// The first outcome is that of the start; a later one is a failure.
    void report(const Result<>& outcome) {
        QMetaObject::invokeMethod(&m_stream, [&stream = m_stream, started = m_started, outcome] {
            if (started.isResolved())
                emit stream.failed(outcome.error());
            else
                started.resolve(outcome);
        });
    }

    ScreenCaptureStream& m_stream;
    const Configuration m_configuration;
    const Output m_output;
    const Clock::duration m_interval;
    const std::chrono::milliseconds m_startDelay;
    const x11::OwnWindows m_ownWindows;
    const Completion<Result<>> m_started;
    bool m_hasTakenFrame = false;
    std::mutex m_mutex;
    Wishes m_wishes;
};

ScreenCaptureStream::ScreenCaptureStream(const Configuration& configuration, Output output)
    : m_thread(std::make_unique<Thread>(*this, configuration, std::move(output))) {}

ScreenCaptureStream::~ScreenCaptureStream() = default;

Task<Result<>> ScreenCaptureStream::start(std::stop_token stop) {
    m_thread->start();
    co_return co_await m_thread->started().wait(stop);
}

void ScreenCaptureStream::setPaused(bool isPaused) {
    m_thread->change([&](Thread::Wishes& wishes) { wishes.isPaused = isPaused; });
}

void ScreenCaptureStream::setIncludedWindows(const QList<WId>& windows) {
    m_thread->change([&](Thread::Wishes& wishes) { wishes.includedWindows = {windows.begin(), windows.end()}; });
}

} // namespace tolva
