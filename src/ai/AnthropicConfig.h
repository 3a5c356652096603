#pragma once

#include <QUrl>

#include <array>

namespace tolva {

/// The models that pickers offer, in order.
inline constexpr std::array knownModelIDs{"claude-opus-4-8", "claude-haiku-4-5"};

/// Where Messages requests go.
namespace AnthropicConfig {

inline constexpr char apiVersion[] = "2023-06-01";

/// The endpoint under `ANTHROPIC_BASE_URL`, else under the API's own host.
QUrl messagesURL();

} // namespace AnthropicConfig

} // namespace tolva
