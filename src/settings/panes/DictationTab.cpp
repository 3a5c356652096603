#include "settings/panes/Panes.h"

#include "dictation/DictationSettings.h"
#include "onboarding/demos/FeatureExplainer.h"
#include "platform/GlobalHotkeyManager.h"
#include "settings/controls/SettingsControls.h"
#include "settings/controls/VocabularyField.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using namespace DictationSettings;
using enum DictationOutputAction;

QString describe(DictationOutputAction action) {
    switch (action) {
    case paste:
        return "Inserts the transcript where your cursor is and leaves your clipboard as it was. If there's nowhere to "
               "paste, the transcript stays on the clipboard instead.";
    case copy: return "Nothing is typed for you — the transcript waits on the clipboard until you paste it.";
    case pasteAndCopy:
        return "Inserts the transcript where your cursor is and keeps a copy on the clipboard, so it isn't lost if "
               "there was nowhere to paste.";
    }
    Q_UNREACHABLE();
}

Surface* behaviourCard(const Navigate& navigate) {
    const Choices<DictationOutputAction> actions{
        {paste, "Paste to Active App"}, {copy, "Copy to Clipboard"}, {pasteAndCopy, "Paste to Active App & Copy"}};
    return SettingsCard{{
        new FeatureExplainer{dictationDemo},
        shortcutReferenceRow(hotkeys::toggleDictation,
                             "Press once to start recording instantly, again to stop and insert the transcription "
                             "where you're typing. Esc cancels.",
                             navigate),
        describedRow("Output Action", outputAction, describe, popUp(outputAction, actions)),
        Row{"Boost Microphone Volume", "Sets the input volume to max when a recording starts.",
            toggle(autoMaxMicVolume)},
        Row{"Keep History",
            "Saves each transcript to Settings › History so you can copy it again. Audio is never kept.",
            toggle(historyEnabled)},
    }};
}

Surface* transcriptionCard() {
    return SettingsCard{
        "Transcription",
        "Turns your dictation audio into text.",
        {
            Row{"Model",
                "Picked by the Tolva gateway — ElevenLabs Scribe v2 today, multilingual and Turkish-strong. Choosing "
                "it server-side means a better model reaches you without an app update.",
                label("Scribe v2 · via Tolva", DesignTokens::settingsBodyFont, DesignTokens::textPrimary)},
            Row{"Lowercase Output",
                "Uses the casing rules of the language you spoke, so Turkish stays Turkish — \"ABİ NASILSIN\" becomes "
                "\"abi nasılsın\", not \"abi\u0307 nasilsin\".",
                toggle(lowercaseOutput)},
        }};
}

Surface* vocabularyCard() {
    return SettingsCard{"Vocabulary",
                        "Words and names that dictation should always get right.",
                        {vstack(0, {new VocabularyField})->padding(0, 12)}};
}

Surface* soundCuesCard() {
    return SettingsCard{
        "Sound cues",
        "Short tones so you know when Tolva is listening.",
        {
            soundCueRow("Start Sound", "Plays when recording starts.", startSoundEnabled, SoundCue::dictationStart),
            soundCueRow("Stop Sound", "Plays when recording stops.", stopSoundEnabled, SoundCue::dictationStop),
        }};
}

} // namespace

QWidget* dictationTab(const Navigate& navigate) {
    return new SettingsForm{"Dictation",
                            {behaviourCard(navigate), transcriptionCard(), vocabularyCard(), soundCuesCard()}};
}

} // namespace tolva
