#pragma once

#include "support/gateway/GatewayRouter.h"

namespace tolva::test {

/// The stand-in gateway's transcription: it hears the same words in any audio. The audio is in the call's form.
class StandInTranscription {
public:
    explicit StandInTranscription(GatewayRouter& router);

    void setTranscript(const QString& text);

private:
    GatewayRouter& m_router;
    QString m_transcript = "This is a canned transcript from the stand-in gateway.";
};

} // namespace tolva::test
