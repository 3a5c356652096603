#include "ai/AnthropicConfig.h"

namespace tolva::AnthropicConfig {

QUrl messagesURL() {
    QString base = qEnvironmentVariable("ANTHROPIC_BASE_URL").trimmed();
    if (base.isEmpty())
        base = "https://api.anthropic.com";
    if (base.endsWith('/'))
        base.chop(1);
    return base + "/v1/messages";
}

} // namespace tolva::AnthropicConfig
