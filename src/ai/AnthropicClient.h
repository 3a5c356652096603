#pragma once

#include "ai/AIClient.h"
#include "core/HTTPClient.h"

namespace tolva {

/// Streams answers from the Anthropic Messages API. It reads the key and the host at each request, keeps nothing
/// between requests and retries none.
class AnthropicClient final : public AIClient {
public:
    /// `httpClient` must outlive the client and its streams.
    explicit AnthropicClient(HTTPClient& httpClient) : m_httpClient(httpClient) {}

    std::unique_ptr<DeltaStream> streamAction(const AIAction& action, const QString& input,
                                              const QString& model) override;
    std::unique_ptr<DeltaStream> streamChat(const QList<ChatTurn>& turns, const QString& system,
                                            const QString& model) override;

private:
    HTTPClient& m_httpClient;
};

} // namespace tolva
