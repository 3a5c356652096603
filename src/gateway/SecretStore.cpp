#include "gateway/SecretStore.h"

#include "platform/Keychain.h"

namespace tolva {
namespace {

class KeychainSecrets final : public SecretStore {
public:
    Task<Result<std::optional<QByteArray>>> read(QString item, std::stop_token stop) override {
        return Keychain::read(item, stop);
    }
    Task<Result<>> write(QByteArray data, QString item, std::stop_token stop) override {
        return Keychain::write(data, item, stop);
    }
    Task<Result<>> remove(QString item, std::stop_token stop) override { return Keychain::remove(item, stop); }
    Task<bool> isPersistent(std::stop_token stop) override { return Keychain::isPersistent(stop); }
};

} // namespace

SecretStore& SecretStore::keychain() {
    static KeychainSecrets secrets;
    return secrets;
}

} // namespace tolva
