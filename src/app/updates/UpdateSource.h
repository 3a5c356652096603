#pragma once

#include <QByteArray>
#include <QUrl>

namespace tolva {

/// Where updates are announced, and whose signature they must bear. See docs/updates.md.
struct UpdateSource {
    /// The one this build was configured with.
    static UpdateSource configured();

    /// Empty when there is none.
    QUrl feedURL;
    /// The 32 bytes of an Ed25519 key.
    QByteArray publicKey;
};

} // namespace tolva
