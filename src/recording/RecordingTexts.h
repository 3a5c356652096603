#pragma once

#include "recording/LocalHLSSink.h"

namespace tolva {

/// The figures of a recording, as the user reads them.
namespace RecordingTexts {

/// "1:05", rounded to the second.
QString formatDuration(double seconds);
/// "512 KB" or "1.5 MB".
QString formatSize(qint64 bytes);
/// "3 segments up · 15.0 MB/min", without the rate while there is none.
QString statsText(const LocalHLSSink::Stats& stats);

} // namespace RecordingTexts

} // namespace tolva
