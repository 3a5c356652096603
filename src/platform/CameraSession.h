#pragma once

#include "core/Async.h"
#include "platform/media/CameraReader.h"

namespace tolva {

/// The cameras that are plugged in, the default one first. Blocks briefly. `TOLVA_CAMERA=<driver>:<address>` names the
/// only one instead, as in `lavfi:testsrc2,realtime`.
QList<CameraDevice> cameraDevices();

/// The live picture of the default camera, from `start` until the session is destroyed. It is used once.
class CameraSession : public QObject {
    Q_OBJECT

public:
    ~CameraSession() override;

    /// Returns once the camera is open. When the wait is cancelled, destroy the session.
    Task<Result<void, CameraError>> start(std::stop_token stop);

    /// The latest picture, unmirrored; null until the first.
    QImage frame() const { return m_frame; }

signals:
    void frameChanged();
    /// The camera was unplugged. No more pictures come.
    void failed(const tolva::Error& error);

private:
    void show(const Result<QImage>& frame);

    QImage m_frame;
    std::stop_source m_closing;
};

} // namespace tolva
