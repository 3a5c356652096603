#include "recording/RecordingTexts.h"

#include "core/Dates.h"

#include <cmath>

namespace tolva {

QString RecordingTexts::formatDuration(double seconds) {
    return Dates::clockText(std::chrono::seconds{std::llround(seconds)});
}

QString RecordingTexts::formatSize(qint64 bytes) {
    const double kilobytes = static_cast<double>(bytes) / 1024;
    return kilobytes < 1024 ? QString::asprintf("%.0f KB", kilobytes) : QString::asprintf("%.1f MB", kilobytes / 1024);
}

QString RecordingTexts::statsText(const LocalHLSSink::Stats& stats) {
    const QString count = QString{"%1 segments up"}.arg(stats.segmentCount);
    const double rate = stats.megabytesPerMinute();
    return rate > 0 ? count + " · " + QString::asprintf("%.1f MB/min", rate) : count;
}

} // namespace tolva
