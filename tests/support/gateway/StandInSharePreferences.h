#pragma once

#include "support/gateway/GatewayRouter.h"

namespace tolva::test {

/// The stand-in gateway's sharing preferences, one set for each user.
class StandInSharePreferences {
public:
    explicit StandInSharePreferences(GatewayRouter& router);

private:
    QMap<QString, QJsonObject> m_byUser;
};

} // namespace tolva::test
