#pragma once

#include "core/Async.h"
#include "core/Result.h"

/// The user's key for the Messages API. An empty text means that there is none. It is never logged.
namespace tolva::APIKey {

/// The key that requests use: the environment's, else the stored one.
Task<Result<QString>> current(std::stop_token stop);

/// `ANTHROPIC_API_KEY`.
QString fromEnvironment();

/// The key in the keyring.
Task<Result<QString>> stored(std::stop_token stop);

/// Puts the key in the keyring, without the spaces around it. An empty one clears it.
Task<Result<>> store(QString key, std::stop_token stop);

/// The key's two ends, to recognise it by; only bullets for a key so short that they would give it away.
QString masked(const QString& key);

} // namespace tolva::APIKey
