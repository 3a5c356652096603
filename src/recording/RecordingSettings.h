#pragma once

#include "core/Setting.h"
#include "platform/media/SegmentWriter.h"

namespace tolva {

constexpr auto rawValues(VideoCodec) {
    return std::array{"h264", "hevc"};
}

/// How one recording is captured and encoded.
struct RecordingSettings {
    using Codec = VideoCodec;
    enum class AudioSource { none, system, microphone };
    /// The value is the height of the video in pixels.
    enum class QualityPreset { p480 = 480, p720 = 720, p1080 = 1080, p1440 = 1440 };

    static constexpr std::array qualityPresets{QualityPreset::p480, QualityPreset::p720, QualityPreset::p1080,
                                               QualityPreset::p1440};
    static constexpr int audioBitrate = 128'000;

    Codec codec = Codec::h264;
    int targetHeight = 1080; ///< The picture is scaled down to this height, never up.
    int frameRate = 30;
    std::optional<int> bitrate; ///< Replaces the one that `videoBitrate` would compute.
    double segmentSeconds = 6;
    AudioSource audioSource = AudioSource::microphone;
    std::optional<QString> microphoneDeviceID;
    bool showsCursor = true;

    static RecordingSettings load(const UserDefaults& defaults = UserDefaults::standard());

    /// The size of the video for a captured area of this many pixels.
    QSize outputSize(QSize source) const;
    /// In bits per second.
    int videoBitrate(int width, int height) const;
    /// What a typical screen recording comes to.
    double megabytesPerMinute(int height, double aspectRatio) const;
    /// For a 16:9 picture, as in "~17 MB/min".
    QString estimatedMegabytesPerMinute(int height) const;
};

constexpr auto rawValues(RecordingSettings::AudioSource) {
    return std::array{"none", "system", "microphone"};
}

inline const Setting<int> recordingHeight{"recordingHeight", 1080};
inline const Setting<int> recordingFrameRate{"recordingFrameRate", 30};
inline const Setting<RecordingSettings::Codec> recordingCodec{"recordingCodec", RecordingSettings::Codec::h264};
inline const Setting<RecordingSettings::AudioSource> recordingAudioSource{"recordingAudioSource",
                                                                          RecordingSettings::AudioSource::microphone};
inline const Setting<bool> recordingStartSoundEnabled{"recordingStartSoundEnabled", true};
inline const Setting<bool> recordingStopSoundEnabled{"recordingStopSoundEnabled", true};

} // namespace tolva
