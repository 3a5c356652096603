#include "support/StandInGateway.h"

namespace tolva::test {

StandInGateway::StandInGateway(int port, int panelPort) {
    attach(m_server.routes());
    attach(m_panel.routes());
    m_server.start(port);
    m_panel.start(panelPort);
}

StandInGateway::~StandInGateway() {
    release();
}

QMap<QString, QString> StandInGateway::environment() const {
    return {{"TOLVA_GATEWAY_BASE_URL", baseURL()}, {"TOLVA_PANEL_BASE_URL", panelURL()}};
}

void StandInGateway::goOffline() {
    release();
    m_server.stop();
}

void StandInGateway::goOnline() {
    m_server.start(m_server.port());
}

} // namespace tolva::test
