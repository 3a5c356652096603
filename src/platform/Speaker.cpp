#include "platform/Speaker.h"

#include "platform/SpeechService.h"

#include <QLocale>

namespace tolva {
namespace {

QString systemLanguage() {
    const QLocale locale = QLocale::system();
    return locale.language() == QLocale::C ? "en-US" : locale.name().replace('_', '-');
}

} // namespace

void Speaker::speak(const QString& text, const QString& language) {
    stop();
    if (!text.trimmed().isEmpty())
        speakUntilDone(text, language.isEmpty() ? systemLanguage() : language, m_tasks.token());
}

void Speaker::stop() {
    m_tasks.cancel();
    setSpeaking(false);
}

Task<> Speaker::speakUntilDone(QString text, QString language, std::stop_token stop) {
    setSpeaking(true);
    co_await SpeechService::say(text, language, stop);
    setSpeaking(false);
}

void Speaker::setSpeaking(bool isSpeaking) {
    if (std::exchange(m_isSpeaking, isSpeaking) != isSpeaking)
        emit speakingChanged(isSpeaking);
}

} // namespace tolva
