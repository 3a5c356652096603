#pragma once

#include "support/LoopbackServer.h"
#include "support/gateway/StandInSharePreferences.h"
#include "support/gateway/StandInSync.h"
#include "support/gateway/StandInTranscription.h"
#include "support/gateway/StandInUploads.h"

namespace tolva::test {

/// Stands in for the gateway and its web panel on loopback, as docs/gateway.md describes them.
///
///     StandInGateway gateway;
///     auto& tolva = launch({.environment = gateway.environment()});
///     gateway.fail("POST assets/upload", 503, "busy");
class StandInGateway : public GatewayRouter {
public:
    explicit StandInGateway(int port = LoopbackServer::anyPort, int panelPort = LoopbackServer::anyPort);
    ~StandInGateway();

    QString baseURL() const { return m_server.baseURL(); }
    QString panelURL() const { return m_panel.baseURL(); }

    /// The variables that point Tolva at it.
    QMap<QString, QString> environment() const;

    /// Refuses connections until it is online again. It keeps what it holds.
    void goOffline();
    void goOnline();

    // Each area adds its own routes.
    StandInAccounts accounts{*this};
    StandInUploads uploads{*this, accounts};
    StandInTranscription transcription{*this};
    StandInSharePreferences sharePreferences{*this};
    StandInSync sync{*this};

private:
    LoopbackServer m_server;
    LoopbackServer m_panel;
};

} // namespace tolva::test
