#include "gateway/TolvaSharePreferences.h"

namespace tolva {

QJsonObject TolvaSharePreferences::toJson() const {
    return {
        {"showFileName", showFileName},
        {"showDownloadButton", showDownloadButton},
        {"hidePoweredBy", hidePoweredBy},
        {"theme", rawValue(theme)},
        // In a PATCH, an absent key would keep the old lifetime.
        {"expiresAfterSeconds", expiresAfterSeconds ? QJsonValue{*expiresAfterSeconds} : QJsonValue{}},
        {"autoTranscribe", autoTranscribe},
    };
}

std::optional<TolvaSharePreferences> TolvaSharePreferences::fromJson(const QJsonObject& json) {
    TolvaSharePreferences prefs;
    const bool isValid = readField(json, "showFileName", prefs.showFileName) &&
                         readField(json, "showDownloadButton", prefs.showDownloadButton) &&
                         readField(json, "hidePoweredBy", prefs.hidePoweredBy) &&
                         readField(json, "theme", prefs.theme) &&
                         readField(json, "expiresAfterSeconds", prefs.expiresAfterSeconds) &&
                         readField(json, "autoTranscribe", prefs.autoTranscribe);
    return isValid ? std::optional{prefs} : std::nullopt;
}

} // namespace tolva
