#pragma once

#include <QImage>
#include <QJsonObject>
#include <QList>

namespace tolva::test {

/// A sound or video file, or the playlist of a recording folder, as ffprobe and ffmpeg see it. Times are in seconds.
class MediaFile {
public:
    explicit MediaFile(QString path) : m_path(std::move(path)) {}

    /// All that the two warn of while they decode the whole. Empty for a sound file or video without faults.
    QString warnings() const;
    double duration() const;
    /// What ffprobe says of the first "audio" or "video" stream ("codec_name", "width"…); empty without one.
    QJsonObject stream(const QString& kind) const;

    QList<double> frameTimes() const;
    /// The picture that shows at that time.
    QImage frameAt(double time) const;
    QImage lastFrame() const { return frameAt(frameTimes().last()); }
    /// The mean colour of each frame, in the order of `frameTimes`.
    QList<QColor> frameColors() const;

    /// The times at which sound sets in after silence.
    QList<double> soundOnsets() const;
    /// The frequency, in hertz, of the one tone that sounds; 0 when all is silent.
    double pitch() const;

private:
    QByteArray probe(const QStringList& arguments) const;
    QByteArray decode(const QStringList& arguments) const;
    QList<float> samples() const;

    QString m_path;
};

/// Writes a sine tone as a .wav file, for `TestDesktop::playIntoMicrophone` or paplay.
void writeTone(const QString& path, double hertz, double seconds);

/// Whether two colours are the same but for what compression does.
bool looksLike(const QColor& seen, const QColor& wanted);

} // namespace tolva::test
