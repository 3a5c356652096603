#pragma once

#include "ai/ChatTurn.h"
#include "ai/DeltaStream.h"
#include "prompts/AIAction.h"

#include <memory>

namespace tolva {

/// The language model as the features see it. Both operations return at once; a failure is the stream's outcome.
class AIClient {
public:
    virtual ~AIClient() = default;

    /// Runs a prompt on `input`. The caller has chosen between the prompt's own model and the default one.
    virtual std::unique_ptr<DeltaStream> streamAction(const AIAction& action, const QString& input,
                                                      const QString& model) = 0;

    /// Continues a conversation, given oldest turn first.
    virtual std::unique_ptr<DeltaStream> streamChat(const QList<ChatTurn>& turns, const QString& system,
                                                    const QString& model) = 0;
};

} // namespace tolva
