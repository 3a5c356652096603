// The input is defaults.json, with the lists and records that stores keep in it.

#include "core/Paths.h"
#include "core/Setting.h"
#include "dictation/DictationHistoryStore.h"
#include "fuzz/support/Fuzzing.h"
#include "gateway/TolvaSharePreferences.h"
#include "platform/Shortcut.h"
#include "recording/upload/PendingUploadStore.h"
#include "screenshots/CaptureHistoryStore.h"

namespace tolva::test {
namespace {

template <class Record>
void checkStorable(const Record& record) {
    const auto again = decodeJson<Record>(*parseJson(jsonText(encodeJson(record))));
    check(again && encodeJson(*again) == encodeJson(record), "what was read can be written and read again");
}

} // namespace

void fuzz(const QByteArray& input) {
    plant(Paths::defaultsFile(), input);
    UserDefaults defaults{Paths::defaultsFile()};

    // Nothing is removed from a store: an input could name any folder of this computer.
    const DictationHistoryStore dictations;
    checkStorable(dictations.entries());
    for (const DictationHistoryEntry& entry : dictations.entries()) {
        entry.preview();
        Dates::relativeText(entry.createdAt);
    }
    checkStorable(CaptureHistoryStore{}.entries());
    checkStorable(PendingUploadStore{}.pending());

    for (const QString& key : defaults.keys()) {
        if (const auto preferences = decodeJson<TolvaSharePreferences>(defaults.value(key)))
            checkStorable(*preferences);
        if (const auto shortcut = Shortcut::fromString(defaults.value(key).toString())) {
            shortcut->displayText();
            shortcut->toKeySequence();
            check(Shortcut::fromString(shortcut->toString()) == shortcut, "a shortcut can be stored again");
        }
    }
}

} // namespace tolva::test
