#include "ai/APIKey.h"

#include "core/Text.h"
#include "platform/Keychain.h"

#include <algorithm>

namespace tolva::APIKey {
namespace {

constexpr auto keychainAccount = "anthropic_api_key";

constexpr qsizetype shortestRevealedKey = 32;
constexpr qsizetype revealedPrefix = 10;
constexpr qsizetype revealedSuffix = 4;

/// The key travels in a header field, which a line break would end.
bool isHeaderSafe(const QString& key) {
    return std::ranges::all_of(key, [](QChar character) { return character > u' ' && character <= u'~'; });
}

Error malformedKey() {
    return {"An API key can only contain letters, digits and punctuation."};
}

} // namespace

Task<Result<QString>> current(std::stop_token stop) {
    Result<QString> key = fromEnvironment();
    if (key->isEmpty())
        key = co_await stored(stop);
    if (key && !isHeaderSafe(*key))
        co_return malformedKey();
    co_return key;
}

QString fromEnvironment() {
    return qEnvironmentVariable("ANTHROPIC_API_KEY").trimmed();
}

Task<Result<QString>> stored(std::stop_token stop) {
    const auto item = co_await Keychain::read(keychainAccount, stop);
    if (!item)
        co_return Error{item.error()};
    co_return QString::fromUtf8(item->value_or(QByteArray{})).trimmed();
}

Task<Result<>> store(QString key, std::stop_token stop) {
    key = key.trimmed();
    if (key.isEmpty())
        co_return co_await Keychain::remove(keychainAccount, stop);
    if (!isHeaderSafe(key))
        co_return malformedKey();
    co_return co_await Keychain::write(key.toUtf8(), keychainAccount, stop);
}

QString masked(const QString& key) {
    if (const qsizetype length = Text::count(key); length < shortestRevealedKey)
        return QString{"•"}.repeated(length);
    return Text::prefix(key, revealedPrefix) + "…" + Text::suffix(key, revealedSuffix);
}

} // namespace tolva::APIKey
