#pragma once

#include "core/Async.h"
#include "core/Result.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace tolva {

class AudioFileRecorder;
class InputVolumeBoost;
class TranscriptionClient;

/// The input level, from 0 to 1, that is shown for an average power in decibels.
float audioLevelForPower(float decibels);

/// Records one dictation at a time into a private file, and has it transcribed.
///
/// A caller's stop token ends only that caller's wait. `cancel` and `discard` end the work.
class DictationController : public QObject {
    Q_OBJECT

public:
    enum class State { idle, recording, transcribing, failed };

    explicit DictationController(TranscriptionClient& transcriber);
    ~DictationController() override;

    /// Deletes the audio that a crash has left behind. Call it at launch, before any controller records.
    static void removeLeftoverAudio();

    /// Still `idle` while the microphone opens.
    State state() const { return m_state; }
    /// The microphone is open or being opened.
    bool isListening() const { return m_recorder && m_state != State::transcribing; }
    /// Why the state is `failed`.
    const QString& failureMessage() const { return m_failureMessage; }
    /// The audio of the failed dictation is still there.
    bool canRetry() const { return m_state == State::failed && !m_currentFile.isEmpty(); }

    float audioLevel() const { return m_audioLevel; }
    const std::optional<QDateTime>& recordingStartDate() const { return m_recordingStartDate; }

    /// Does nothing while listening or transcribing. The outcome shows in `state`.
    void start();

    /// The transcript; nothing when it is empty or failed, or nothing was being recorded. A start in flight is aborted.
    Task<std::optional<QString>> stopAndTranscribe(std::optional<QString> language, std::stop_token stop);

    /// Transcribes the audio of the failed dictation again.
    Task<std::optional<QString>> retryTranscription(std::stop_token stop);

    /// Abandons the recording, or a start in flight. Does nothing in other states.
    void cancel();

    /// Ends whatever is under way, deletes the audio and returns to `idle`.
    void discard();

signals:
    void stateChanged();

private:
    using Transcript = Completion<std::optional<QString>>;

    Task<> openMicrophone(std::stop_token stop);
    Task<bool> closeFile(std::stop_token stop);
    Task<> keepInterruptedRecording(Error reason, std::stop_token stop);
    Task<> transcribe(std::optional<QString> language, Transcript result, std::stop_token stop);
    void stopMetering();
    void reset();
    void fail(const QString& message);
    void setState(State state);

    TranscriptionClient& m_transcriber;
    State m_state = State::idle;
    QString m_failureMessage;
    float m_audioLevel = 0;
    std::optional<QDateTime> m_recordingStartDate;
    QString m_currentFile;
    std::unique_ptr<AudioFileRecorder> m_recorder;
    std::unique_ptr<InputVolumeBoost> m_volumeBoost;
    QTimer m_meteringTimer;
    TaskScope m_run;
};

} // namespace tolva
