#pragma once

#include "core/Async.h"
#include "core/Result.h"
#include "platform/AudioFormat.h"

#include <QList>

namespace tolva {

/// A fiftieth of a second of sound, more or less.
struct AudioChunk {
    QList<float> samples;
    std::chrono::steady_clock::time_point time; ///< When its first sample sounded.
};

/// Listens to one source of the sound server, from one of the two starts until it is destroyed.
class AudioCapture : public QObject {
    Q_OBJECT

public:
    /// Called on the sound server's thread, which it must not hold up, and never once the capture is destroyed.
    using Output = std::function<void(AudioChunk)>;

    AudioCapture(AudioFormat format, Output output);
    ~AudioCapture() override;

    /// Opens the input with that UID, or the default one when there is no such input, and gives its name.
    Task<Result<QString>> startMicrophone(std::optional<QString> deviceUID, std::stop_token stop);
    /// Opens what the default output plays. When that output goes away, the next default takes its place.
    Task<Result<>> startSystemAudio(std::stop_token stop);

signals:
    /// The microphone was unplugged, or the sound server went away. Nothing more is captured.
    void interrupted(const tolva::Error& error);

private:
    class Stream;

    Task<bool> open(QString source, std::function<void()> onLost, std::stop_token stop);
    Task<> reopenSystemAudio(std::stop_token stop);

    std::shared_ptr<Stream> m_stream;
    TaskScope m_tasks;
};

} // namespace tolva
