#pragma once

#include "platform/AudioCapture.h"

namespace tolva {

/// Records speech from a microphone into a private .m4a file: AAC, 16 kHz, mono. It is used once. Destroying it before
/// `finish` has succeeded, during the start too, closes the microphone and removes the file.
class AudioFileRecorder : public QObject {
    Q_OBJECT

public:
    /// The folder is created if need be.
    explicit AudioFileRecorder(const QString& path);
    ~AudioFileRecorder() override;

    /// Gives the microphone's name as soon as it is open; an unknown UID means the default one. The sound is kept until
    /// the media plug-in has loaded, so no word is lost to that.
    Task<Result<QString>> start(std::optional<QString> deviceUID, std::stop_token stop);

    /// The average power of the last twentieth of a second in decibels, where 0 is full scale and silence is -160.
    float averagePower() const;

    /// Closes the microphone and completes the file, which is the caller's from then on.
    Task<Result<>> finish(std::stop_token stop);

signals:
    /// The microphone was unplugged (`finish` still saves what came before), or the file cannot be written.
    void failed(const tolva::Error& error);

private:
    class File;
    class Meter;

    std::shared_ptr<File> m_file;
    std::unique_ptr<Meter> m_meter;
    std::unique_ptr<AudioCapture> m_capture;
    bool m_isFinished = false;
};

} // namespace tolva
