#include "support/gateway/StandInSharePreferences.h"

namespace tolva::test {

StandInSharePreferences::StandInSharePreferences(GatewayRouter& router) {
    // A GET has no body, and so changes nothing.
    const auto patch = [this](const GatewayCall& call) {
        const QJsonObject initial{
            {"showFileName", true}, {"showDownloadButton", true},          {"hidePoweredBy", false},
            {"theme", "auto"},      {"expiresAfterSeconds", QJsonValue{}}, {"autoTranscribe", true}};
        QJsonObject prefs = m_byUser.value(call.userId, initial);
        for (const QString& key : call.json.keys()) {
            if (!prefs.contains(key))
                return GatewayReply{400, "no such preference"};
            prefs[key] = call.json[key];
        }
        m_byUser.insert(call.userId, prefs);
        return GatewayReply::json(prefs);
    };
    router.route("GET share-preferences", GatewayRouter::Access::identity, patch);
    router.route("PATCH share-preferences", GatewayRouter::Access::identity, patch);
}

} // namespace tolva::test
