#include "support/gateway/StandInTranscription.h"

namespace tolva::test {

StandInTranscription::StandInTranscription(GatewayRouter& router) : m_router(router) {
    router.route("POST ai/transcribe", GatewayRouter::Access::identity, [this](const GatewayCall& call) {
        const FormPart audio = call.form.value("file");
        if (audio.data.isEmpty() || audio.contentType != "audio/m4a")
            return GatewayReply{400, "a file of the type audio/m4a is required"};
        return GatewayReply::json({{"text", m_transcript}});
    });
}

void StandInTranscription::setTranscript(const QString& text) {
    const auto locked = m_router.lock();
    m_transcript = text;
}

} // namespace tolva::test
