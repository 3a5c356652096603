#include "dictation/DictationController.h"

#include "core/Logger.h"
#include "core/Paths.h"
#include "core/PreferencesManager.h"
#include "core/Text.h"
#include "core/UUID.h"
#include "dictation/DictationSettings.h"
#include "gateway/TranscriptionClient.h"
#include "platform/AudioFileRecorder.h"
#include "platform/AudioInputDevices.h"
#include "platform/Language.h"
#include "platform/SoundCue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cmath>

namespace tolva {
namespace {

const Logger logger{"Dictation"};

constexpr auto meteringInterval = 50ms;
constexpr float quietestDecibels = -55;

QString audioFileName(const QString& id) {
    return "tolva-dictation-" + id + ".m4a";
}

} // namespace

float audioLevelForPower(float decibels) {
    return std::pow(std::clamp(1 - decibels / quietestDecibels, 0.F, 1.F), 1.5F);
}

DictationController::DictationController(TranscriptionClient& transcriber) : m_transcriber(transcriber) {
    m_meteringTimer.callOnTimeout([this] { m_audioLevel = audioLevelForPower(m_recorder->averagePower()); });
}

DictationController::~DictationController() {
    blockSignals(true);
    discard();
}

void DictationController::removeLeftoverAudio() {
    QDir folder{Paths::temporaryDirectory()};
    for (const QString& name : folder.entryList({audioFileName("*")}, QDir::Files))
        folder.remove(name);
}

void DictationController::start() {
    if (isListening() || m_state == State::transcribing)
        return;
    discard();
    openMicrophone(m_run.token());
}

Task<std::optional<QString>> DictationController::stopAndTranscribe(std::optional<QString> language,
                                                                    std::stop_token stop) {
    if (m_state != State::recording) {
        cancel();
        co_return std::nullopt;
    }
    if (DictationSettings::stopSoundEnabled.get())
        play(SoundCue::dictationStop);
    const Transcript result;
    transcribe(std::move(language), result, m_run.restart());
    co_return co_await result.wait(stop);
}

Task<std::optional<QString>> DictationController::retryTranscription(std::stop_token stop) {
    if (!canRetry())
        co_return std::nullopt;
    const Transcript result;
    transcribe(std::nullopt, result, m_run.restart());
    co_return co_await result.wait(stop);
}

void DictationController::cancel() {
    if (isListening())
        discard();
}

void DictationController::discard() {
    m_run.cancel();
    reset();
    setState(State::idle);
}

Task<> DictationController::openMicrophone(std::stop_token stop) {
    m_currentFile = Paths::temporaryDirectory() + '/' + audioFileName(UUID::text(QUuid::createUuid()));
    m_recorder = std::make_unique<AudioFileRecorder>(m_currentFile);
    connect(m_recorder.get(), &AudioFileRecorder::failed, this, [this](const Error& reason) {
        if (isListening())
            keepInterruptedRecording(reason, m_run.restart());
    });
    const auto device = PreferencesManager::selectedInputDeviceID.get();
    if (DictationSettings::autoMaxMicVolume.get())
        m_volumeBoost = std::make_unique<InputVolumeBoost>(device);

    const auto microphone = co_await m_recorder->start(device, stop);
    if (!microphone) {
        logger.error("Failed to start recording: " + microphone.error().description());
        reset();
        co_return fail(microphone.error().description());
    }

    m_recordingStartDate = QDateTime::currentDateTimeUtc();
    if (DictationSettings::startSoundEnabled.get())
        play(SoundCue::dictationStart);
    m_meteringTimer.start(meteringInterval);
    logger.info(QString{"Recording started → %1 on %2"}.arg(QFileInfo{m_currentFile}.fileName(), *microphone));
    setState(State::recording);
}

/// Closes the microphone and completes the file. When that cannot be done, the dictation has failed.
Task<bool> DictationController::closeFile(std::stop_token stop) {
    stopMetering();
    m_volumeBoost.reset();
    setState(State::transcribing);
    throwIfCancelled(stop);
    const Result<> finished = co_await m_recorder->finish(stop);
    m_recorder.reset();
    if (!finished) {
        logger.error("Failed to finish recording: " + finished.error().description());
        reset();
        fail(finished.error().description());
    }
    co_return bool{finished};
}

/// What was said before the microphone went away can still be transcribed with Retry.
Task<> DictationController::keepInterruptedRecording(Error reason, std::stop_token stop) {
    logger.error("Recording interrupted: " + reason.description());
    if (co_await closeFile(stop))
        fail(reason.description());
}

Task<> DictationController::transcribe(std::optional<QString> language, Transcript result, std::stop_token stop) {
    std::optional<QString> transcript;
    const auto answerTheCaller = qScopeGuard([&] { result.resolve(transcript); });

    std::optional<double> duration;
    if (m_recordingStartDate) {
        duration = static_cast<double>(m_recordingStartDate->msecsTo(QDateTime::currentDateTimeUtc())) / 1000;
        if (!co_await closeFile(stop))
            co_return;
    }
    setState(State::transcribing);

    const auto answer = co_await m_transcriber.transcribe(m_currentFile, language, duration, stop);
    if (!answer) {
        logger.error("Transcription failed: " + answer.error().description());
        co_return fail(answer.error().description());
    }
    const QString text = DictationSettings::lowercaseOutput.get() ? lowercasedForDominantLanguage(*answer) : *answer;
    logger.info(QString{"Transcription ok (%1 chars)"}.arg(Text::count(text)));
    if (!text.isEmpty())
        transcript = text;
    reset();
    setState(State::idle);
}

void DictationController::stopMetering() {
    m_meteringTimer.stop();
    m_recordingStartDate.reset();
    m_audioLevel = 0;
}

/// Lets go of the microphone, its volume and the audio.
void DictationController::reset() {
    stopMetering();
    m_volumeBoost.reset();
    m_recorder.reset();
    if (!m_currentFile.isEmpty())
        QFile::remove(std::exchange(m_currentFile, {}));
}

void DictationController::fail(const QString& message) {
    m_failureMessage = message;
    setState(State::failed);
}

void DictationController::setState(State state) {
    if (std::exchange(m_state, state) != state)
        emit stateChanged();
}

} // namespace tolva
