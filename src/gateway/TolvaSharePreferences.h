#pragma once

#include "core/Json.h"

namespace tolva {

/// How the gateway shows shared captures, and what it does with new ones.
struct TolvaSharePreferences {
    enum class Theme { automatic, light, dark };
    /// The lifetimes on offer for a link, in seconds.
    enum Expiry { oneHour = 3600, oneDay = 86400, oneWeek = 604800, thirtyDays = 2592000, ninetyDays = 7776000 };

    bool showFileName = true;
    bool showDownloadButton = true;
    bool hidePoweredBy = false;
    Theme theme = Theme::automatic;
    /// None for links that never expire.
    std::optional<int> expiresAfterSeconds = {};
    bool autoTranscribe = true;

    QJsonObject toJson() const;
    static std::optional<TolvaSharePreferences> fromJson(const QJsonObject& json);
    bool operator==(const TolvaSharePreferences&) const = default;
};

constexpr auto rawValues(TolvaSharePreferences::Theme) {
    return std::array{"auto", "light", "dark"};
}

} // namespace tolva
