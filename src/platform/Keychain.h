#pragma once

#include "core/Async.h"
#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// Small secrets in the desktop's keyring. On a desktop without one they are kept in memory until Tolva quits.
/// Operations take effect in the order they were started. Cancelling one ends the wait, not the operation.
namespace tolva::Keychain {

/// The item, or none when there is no such item. A keyring that stays locked or does not answer is a failure.
Task<Result<std::optional<QByteArray>>> read(QString account, std::stop_token stop);

/// Adds the item or replaces it in place: after a failure the old value is still there.
Task<Result<>> write(QByteArray data, QString account, std::stop_token stop);

/// Removing an item that does not exist succeeds.
Task<Result<>> remove(QString account, std::stop_token stop);

/// False when there is no keyring, so that what is written lasts only until quit.
Task<bool> isPersistent(std::stop_token stop);

} // namespace tolva::Keychain
