#pragma once

#include "core/Async.h"

#include <QObject>

namespace tolva {

/// Reads a text aloud through the desktop's speech service. Making one costs nothing; destroying one stops its speech.
/// One voice speaks at a time, so starting a speaker stops any other.
class Speaker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// True from `speak` until the speech ends, is stopped or turns out to be impossible.
    bool isSpeaking() const { return m_isSpeaking; }

    /// Speaks with the voice for `language` (such as "de" or "pt-BR"; the locale's when empty), else the default voice.
    void speak(const QString& text, const QString& language = {});
    void stop();

signals:
    void speakingChanged(bool isSpeaking);

private:
    Task<> speakUntilDone(QString text, QString language, std::stop_token stop);
    void setSpeaking(bool isSpeaking);

    bool m_isSpeaking = false;
    TaskScope m_tasks;
};

} // namespace tolva
