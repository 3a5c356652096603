#include "gateway/TolvaTranscriptionClient.h"

#include "core/Files.h"

#include <QFileInfo>
#include <QLocale>

namespace tolva {
namespace {

constexpr ErrorWording transcriptionErrors{"Transcription failed (%1): %2", "the transcription response"};
constexpr auto timeout = 30s;

struct Transcript {
    QString text;

    static std::optional<Transcript> fromJson(const QJsonObject& json) {
        Transcript transcript;
        return readField(json, "text", transcript.text) ? std::optional{transcript} : std::nullopt;
    }
};

} // namespace

TolvaTranscriptionClient::TolvaTranscriptionClient(TolvaAuthStore& auth) : m_gateway(auth, transcriptionErrors) {}

Task<GatewayResult<QString>> TolvaTranscriptionClient::transcribe(QString filePath, std::optional<QString> language,
                                                                  std::optional<double> durationSeconds,
                                                                  std::stop_token stop) {
    const auto audio = co_await inBackground([filePath] { return Files::read(filePath); }, stop);
    if (!audio)
        co_return GatewayError{GatewayError::Kind::fileUnreadable, "Could not read the recorded audio file."};

    QList<GatewayBody::Field> fields;
    if (language && !language->isEmpty())
        fields.append({"language", language});
    if (durationSeconds)
        fields.append({"durationSeconds", QString::number(*durationSeconds, 'f', QLocale::FloatingPointShortest)});
    const auto transcript = co_await m_gateway.fetch<Transcript>(
        {.method = "POST",
         .path = {"ai", "transcribe"},
         .body = GatewayBody::multipart(fields, {QFileInfo{filePath}.fileName(), "audio/m4a", *audio}),
         .totalTimeout = timeout},
        stop);
    if (!transcript)
        co_return GatewayError{transcript.error()};
    co_return transcript->text.trimmed();
}

} // namespace tolva
