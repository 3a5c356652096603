#include "recording/RecordingSettings.h"

#include "core/PreferencesManager.h"

#include <cmath>

namespace tolva {
namespace {

constexpr double lowestBitrate = 1'500'000;
constexpr double highestBitrate = 12'000'000;
constexpr int smallestSide = 16;
/// A screen is still for much of the time, and then needs far less than the ceiling.
constexpr double typicalShareOfBitrate = 0.5;

constexpr double bitsPerPixel(VideoCodec codec) {
    return codec == VideoCodec::hevc ? 0.045 : 0.07;
}

int positive(const Setting<int>& setting, const UserDefaults& defaults) {
    const int value = setting.get(defaults);
    return value > 0 ? value : setting.fallback;
}

int evenSide(double length) {
    return std::max(2 * static_cast<int>(std::lround(length / 2)), smallestSide);
}

} // namespace

RecordingSettings RecordingSettings::load(const UserDefaults& defaults) {
    return {.codec = recordingCodec.get(defaults),
            .targetHeight = positive(recordingHeight, defaults),
            .frameRate = positive(recordingFrameRate, defaults),
            .audioSource = recordingAudioSource.get(defaults),
            .microphoneDeviceID = PreferencesManager::selectedInputDeviceID.get(defaults)};
}

QSize RecordingSettings::outputSize(QSize source) const {
    const int sourceHeight = std::max(source.height(), 1);
    const double height = std::min(sourceHeight, targetHeight);
    return {evenSide(source.width() * height / sourceHeight), evenSide(height)};
}

int RecordingSettings::videoBitrate(int width, int height) const {
    const double pixelsPerSecond = 1.0 * width * height * frameRate;
    return bitrate.value_or(
        static_cast<int>(std::clamp(pixelsPerSecond * bitsPerPixel(codec), lowestBitrate, highestBitrate)));
}

double RecordingSettings::megabytesPerMinute(int height, double aspectRatio) const {
    const int video = videoBitrate(static_cast<int>(std::lround(height * aspectRatio)), height);
    const int audio = audioSource == AudioSource::none ? 0 : audioBitrate;
    return (video * typicalShareOfBitrate + audio) * 60 / 8 / 1'000'000;
}

QString RecordingSettings::estimatedMegabytesPerMinute(int height) const {
    const double estimate = megabytesPerMinute(height, 16.0 / 9);
    const double rounded = estimate < 10 ? std::round(estimate * 10) / 10 : std::round(estimate);
    return QString{"~%1 MB/min"}.arg(rounded, 0, 'f', rounded < 10 ? 1 : 0);
}

} // namespace tolva
