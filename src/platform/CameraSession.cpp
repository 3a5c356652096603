#include "platform/CameraSession.h"

#include "platform/SerialWorker.h"
#include "platform/media/MediaPlugin.h"

#include <QDir>
#include <QPointer>
#include <QScopeGuard>

#include <atomic>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tolva {
namespace {

/// One thread for all sessions, so that the camera is closed before it is opened again.
SerialWorker& cameraThread() {
    static SerialWorker& worker = SerialWorker::create();
    return worker;
}

/// None for the nodes that give no pictures: a camera has a second one for metadata.
std::optional<CameraDevice> describe(const QString& path) {
    const int node = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (node < 0) // One that the user may not use is listed, so that opening it says why.
        return errno == EACCES ? std::optional{CameraDevice{path, "v4l2", path}} : std::nullopt;
    const auto closing = qScopeGuard([node] { ::close(node); });
    v4l2_capability capability{};
    if (::ioctl(node, VIDIOC_QUERYCAP, &capability) < 0 || !(capability.device_caps & V4L2_CAP_VIDEO_CAPTURE))
        return std::nullopt;
    return CameraDevice{QString::fromUtf8(reinterpret_cast<const char*>(capability.card)), "v4l2", path};
}

Result<std::unique_ptr<CameraReader>, CameraError> openDefaultCamera() {
    const QList<CameraDevice> devices = cameraDevices();
    if (devices.isEmpty())
        return CameraError{CameraError::Kind::noDevice, "No camera device available"};
    const auto plugin = MediaPlugin::load();
    if (!plugin)
        return CameraError{CameraError::Kind::failed, plugin.error().description()};
    return (*plugin)->openCamera(devices.first());
}

/// Passes pictures to the main thread up to the first failure. While one is still on its way, later ones are dropped.
void relayFrames(CameraReader& camera, const std::function<void(const Result<QImage>&)>& show,
                 const std::stop_token& closing) {
    const auto isOnItsWay = std::make_shared<std::atomic_bool>(false);
    for (bool isLive = true; isLive && !closing.stop_requested();) {
        const Result<QImage> frame = camera.read();
        isLive = static_cast<bool>(frame);
        if (isLive && isOnItsWay->exchange(true))
            continue;
        onMainThread([show, frame, isOnItsWay] {
            *isOnItsWay = false;
            show(frame);
        });
    }
}

} // namespace

QList<CameraDevice> cameraDevices() {
    if (const QString named = qEnvironmentVariable("TOLVA_CAMERA"); !named.isEmpty())
        return {{named, named.section(':', 0, 0), named.section(':', 1)}};

    const QDir folder{"/dev"};
    QStringList nodes = folder.entryList({"video*"}, QDir::System);
    std::ranges::sort(nodes, {}, [](const QString& node) { return std::pair{node.size(), node}; }); // 2 before 10.
    QList<CameraDevice> devices;
    for (const QString& node : std::as_const(nodes))
        if (const auto device = describe(folder.filePath(node)))
            devices << *device;
    return devices;
}

CameraSession::~CameraSession() {
    m_closing.request_stop();
}

Task<Result<void, CameraError>> CameraSession::start(std::stop_token stop) {
    using Outcome = Result<void, CameraError>;
    const Completion<Outcome> opened;
    const auto showWhileAlive = [self = QPointer{this}](const Result<QImage>& frame) {
        if (self)
            self->show(frame);
    };
    cameraThread().post([opened, showWhileAlive, closing = m_closing.get_token()] {
        if (closing.stop_requested())
            return;
        const auto camera = openDefaultCamera();
        onMainThread([opened, outcome = camera ? Outcome{} : Outcome{camera.error()}] { opened.resolve(outcome); });
        if (camera)
            relayFrames(**camera, showWhileAlive, closing);
    });
    co_return co_await opened.wait(stop);
}

void CameraSession::show(const Result<QImage>& frame) {
    if (!frame) {
        emit failed(frame.error());
        return;
    }
    m_frame = *frame;
    emit frameChanged();
}

} // namespace tolva
