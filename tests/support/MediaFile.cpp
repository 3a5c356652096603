#include "support/MediaFile.h"

#include "support/Command.h"
#include "support/Require.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>

namespace tolva::test {
namespace {

constexpr int sampleRate = 16'000;
constexpr float audible = 0.05F;
constexpr int shortestSilence = sampleRate / 10;

QByteArray outputOf(const QStringList& command) {
    const CommandResult result = runCommand(command);
    if (result.exitCode != 0)
        throw StepFailed{command.join(' ') + " failed: " + result.errors};
    return result.output;
}

/// Without this, a playlist that has no end is joined near its last segment and followed for ever.
QStringList inputArguments(const QString& path) {
    if (!path.endsWith(".m3u8"))
        return {"-i", path};
    return {"-live_start_index", "0", "-m3u8_hold_counters", "2", "-i", path};
}

} // namespace

QByteArray MediaFile::probe(const QStringList& arguments) const {
    return outputOf(QStringList{"ffprobe", "-v", "error"} + arguments + inputArguments(m_path));
}

QByteArray MediaFile::decode(const QStringList& arguments) const {
    return outputOf(QStringList{"ffmpeg", "-v", "error", "-nostdin"} + inputArguments(m_path) + arguments << "-");
}

QString MediaFile::warnings() const {
    const QStringList input = inputArguments(m_path);
    return runCommand(QStringList{"ffprobe", "-v", "warning"} + input).errors +
           runCommand(QStringList{"ffmpeg", "-v", "warning", "-nostdin"} + input << "-f" << "null" << "-").errors;
}

double MediaFile::duration() const {
    return probe({"-show_entries", "format=duration", "-of", "csv=p=0"}).toDouble();
}

QJsonObject MediaFile::stream(const QString& kind) const {
    const QByteArray json = probe({"-select_streams", kind.left(1), "-show_streams", "-of", "json"});
    return QJsonDocument::fromJson(json)["streams"][0].toObject();
}

QList<double> MediaFile::frameTimes() const {
    const QByteArray json = probe({"-select_streams", "v", "-show_entries", "packet=pts_time", "-of", "json"});
    QList<double> times;
    for (const auto& packet : QJsonDocument::fromJson(json)["packets"].toArray())
        times << packet.toObject()["pts_time"].toString().toDouble();
    return times;
}

QImage MediaFile::frameAt(double time) const {
    const QList<double> times = frameTimes();
    const auto index = std::max<qsizetype>(std::ranges::upper_bound(times, time) - times.begin() - 1, 0);
    return QImage::fromData(decode({"-vf", QString{"select=eq(n\\,%1)"}.arg(index), "-vsync", "passthrough",
                                    "-frames:v", "1", "-c:v", "ppm", "-f", "image2pipe"}));
}

QList<QColor> MediaFile::frameColors() const {
    const QByteArray pixels =
        decode({"-vf", "format=rgb24,scale=1:1:flags=area", "-vsync", "passthrough", "-f", "rawvideo"});
    QList<QColor> colors;
    for (qsizetype at = 0; at + 2 < pixels.size(); at += 3)
        colors << QColor{uchar(pixels[at]), uchar(pixels[at + 1]), uchar(pixels[at + 2])};
    return colors;
}

QList<float> MediaFile::samples() const {
    // The stream's own times are kept, as they are for the frames, and the first sample is the one at 0.
    const QByteArray bytes = decode(
        {"-copyts", "-af", QString{"aresample=%1:async=1:first_pts=0"}.arg(sampleRate), "-ac", "1", "-f", "f32le"});
    QList<float> samples(bytes.size() / qsizetype{sizeof(float)});
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

QList<double> MediaFile::soundOnsets() const {
    const QList<float> sound = samples();
    QList<double> onsets;
    qsizetype lastAudible = -shortestSilence;
    for (qsizetype at = 0; at < sound.size(); ++at)
        if (std::abs(sound[at]) > audible && at - std::exchange(lastAudible, at) >= shortestSilence)
            onsets << static_cast<double>(at) / sampleRate;
    return onsets;
}

double MediaFile::pitch() const {
    const QList<float> sound = samples();
    QList<qsizetype> rises;
    bool isLow = false;
    for (qsizetype at = 0; at < sound.size(); ++at)
        if (std::abs(sound[at]) > audible && std::exchange(isLow, sound[at] < 0) && !isLow)
            rises << at;

    // Measured over several waves for precision; the median passes over gaps in the tone.
    constexpr int waves = 20;
    QList<qsizetype> lengths;
    for (qsizetype index = waves; index < rises.size(); ++index)
        lengths << rises[index] - rises[index - waves];
    std::ranges::sort(lengths);
    return lengths.isEmpty() ? 0 : 1.0 * waves * sampleRate / static_cast<double>(lengths[lengths.size() / 2]);
}

void writeTone(const QString& path, double hertz, double seconds) {
    outputOf({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
              QString{"aevalsrc=0.5*sin(2*PI*%1*t):s=48000:d=%2"}.arg(hertz).arg(seconds), path});
}

bool looksLike(const QColor& seen, const QColor& wanted) {
    constexpr int tolerance = 12;
    return std::max({std::abs(seen.red() - wanted.red()), std::abs(seen.green() - wanted.green()),
                     std::abs(seen.blue() - wanted.blue())}) <= tolerance;
}

} // namespace tolva::test
