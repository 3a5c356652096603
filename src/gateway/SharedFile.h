#pragma once

#include "core/Json.h"

namespace tolva {

/// Something that the gateway stores, and the page on which it shows it.
struct SharedFile {
    QString id;
    /// Always an http or https address.
    QString shareUrl;

    static std::optional<SharedFile> fromJson(const QJsonObject& json);
};

using TolvaAsset = SharedFile;
using TolvaRecording = SharedFile;

} // namespace tolva
