#include "platform/AccessibilityManager.h"

#include "core/Logger.h"

namespace tolva {
namespace {

const Logger logger{"Accessibility"};

} // namespace

void AccessibilityManager::update(bool trusted) {
    if (trusted == m_isTrusted)
        return;
    logger.info(QString("Accessibility trust changed: %1").arg(trusted ? "true" : "false"));
    m_isTrusted = trusted;
    emit trustedChanged(trusted);
}

} // namespace tolva
