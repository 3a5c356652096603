#pragma once

#include "platform/Speaker.h"

namespace tolva {

/// An answer without the Markdown that should not be read out.
QString spokenText(QString markdown);

/// Reads one chat answer aloud.
class ResponseSpeaker : public Speaker {
public:
    using Speaker::Speaker;

    /// Stops the speech, or starts reading the answer.
    void toggle(const QString& markdown);
};

} // namespace tolva
