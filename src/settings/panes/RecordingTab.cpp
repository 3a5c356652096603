#include "settings/panes/Panes.h"

#include "onboarding/demos/FeatureExplainer.h"
#include "platform/GlobalHotkeyManager.h"
#include "recording/RecordingSettings.h"
#include "settings/controls/SettingsControls.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

/// In the order of `RecordingSettings::qualityPresets`.
constexpr std::array qualityWords{"smallest", "light", "recommended", "sharpest"};

Choices<int> qualityChoices() {
    const RecordingSettings settings = RecordingSettings::load();
    Choices<int> choices;
    for (const auto preset : RecordingSettings::qualityPresets) {
        const int height = int(preset);
        choices.append({height, QString{"%1p — %2 · %3"}.arg(QString::number(height), qualityWords.at(choices.size()),
                                                             settings.estimatedMegabytesPerMinute(height))});
    }
    return choices;
}

/// Its estimates follow the codec, the frame rate and the audio.
PopUpButton* qualityPopUp() {
    PopUpButton* control = popUp(recordingHeight, qualityChoices());
    QObject::connect(&UserDefaults::standard(), &UserDefaults::changed, control, [control] {
        QStringList titles;
        for (const auto& choice : qualityChoices())
            titles.append(choice.title);
        control->setTitles(titles);
    });
    return control;
}

Surface* captureCard(const Navigate& navigate) {
    using enum RecordingSettings::Codec;
    using enum RecordingSettings::AudioSource;
    return SettingsCard{{
        new FeatureExplainer{screenRecordingDemo},
        shortcutReferenceRow(hotkeys::toggleRecording, "Press once to start, again to stop.", navigate),
        Row{"Quality",
            "The capture is scaled down, so a high-resolution display still records crisp text at 1080p. Sizes are an "
            "estimate for a typical screen recording at the codec, frame rate, and audio you picked below — "
            "mostly-static UI lands well under them, full-screen video runs over.",
            qualityPopUp()},
        Row{"Frame Rate",
            "30 fps is plenty for screen content. 60 roughly doubles the bitrate for motion almost nobody notices in a "
            "UI walkthrough.",
            popUp(recordingFrameRate, {{30, "30 fps"}, {60, "60 fps"}})},
        Row{"Codec",
            "H.264 plays everywhere. HEVC files are roughly 35% smaller at the same quality, but a viewer on Chrome "
            "without graphics acceleration, or on Firefox, can't play them — they get a lower-quality copy instead.",
            popUp(recordingCodec, {{h264, "H.264 — recommended"}, {hevc, "HEVC — smaller files"}})},
        Row{"Audio",
            popUp(recordingAudioSource, {{microphone, "Microphone"}, {system, "System audio"}, {none, "No audio"}})},
    }};
}

Surface* soundCuesCard() {
    return SettingsCard{"Sound cues",
                        "Short tones so you know when the screen is being captured.",
                        {
                            soundCueRow("Start Sound", "Plays when a recording starts.", recordingStartSoundEnabled,
                                        SoundCue::recordingStart),
                            soundCueRow("Stop Sound", "Plays when a recording stops.", recordingStopSoundEnabled,
                                        SoundCue::recordingStop),
                        }};
}

} // namespace

QWidget* recordingTab(const Navigate& navigate) {
    return new SettingsForm{"Recording", {captureCard(navigate), soundCuesCard()}};
}

} // namespace tolva
