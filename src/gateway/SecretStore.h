#pragma once

#include "core/Async.h"
#include "core/Result.h"

namespace tolva {

/// Where an installation keeps its identity. The operations are those of `Keychain`.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    /// The desktop's keyring.
    static SecretStore& keychain();

    virtual Task<Result<std::optional<QByteArray>>> read(QString item, std::stop_token stop) = 0;
    virtual Task<Result<>> write(QByteArray data, QString item, std::stop_token stop) = 0;
    virtual Task<Result<>> remove(QString item, std::stop_token stop) = 0;
    virtual Task<bool> isPersistent(std::stop_token stop) = 0;
};

} // namespace tolva
