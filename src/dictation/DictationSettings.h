#pragma once

#include "core/Setting.h"

#include <QStringList>

namespace tolva {

/// What global dictation does with a transcript.
enum class DictationOutputAction { paste, copy, pasteAndCopy };
constexpr auto rawValues(DictationOutputAction) {
    return std::array{"paste", "copy", "pasteAndCopy"};
}

namespace DictationSettings {

inline const Setting<DictationOutputAction> outputAction{"dictationOutputAction", DictationOutputAction::paste};
inline const Setting<bool> autoMaxMicVolume{"autoMaxMicVolume", false};
inline const Setting<bool> lowercaseOutput{"dictationLowercaseOutput", false};
inline const Setting<bool> startSoundEnabled{"dictationStartSoundEnabled", true};
inline const Setting<bool> stopSoundEnabled{"dictationStopSoundEnabled", true};
inline const Setting<bool> historyEnabled{"dictationHistoryEnabled", true};

/// Kept and synced, but the gateway's transcription request has no field for it.
inline const Setting<QStringList> vocabulary{"dictationVocabulary"};

} // namespace DictationSettings

} // namespace tolva
