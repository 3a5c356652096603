#pragma once

#include "core/Result.h"

#include <QImage>

namespace tolva {

struct CameraDevice {
    QString name;
    QString driver; ///< One of FFmpeg's input devices.
    QString address;
};

struct CameraError {
    enum class Kind { noDevice, accessDenied, failed };

    Kind kind = Kind::failed;
    QString message;

    QString description() const { return message; }
};

/// An open camera.
class CameraReader {
public:
    virtual ~CameraReader() = default;

    /// Waits for the next picture, which is RGB32 and unmirrored.
    virtual Result<QImage> read() = 0;
};

} // namespace tolva
