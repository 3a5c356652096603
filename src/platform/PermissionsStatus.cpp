#include "platform/PermissionsStatus.h"

#include "core/Logger.h"
#include "platform/AudioInputDevices.h"
#include "platform/ScreenPermission.h"
#include "platform/dbus/Call.h"
#include "platform/x11/Connection.h"

#include <QScopeGuard>

#include <xcb/xtest.h>

namespace tolva {
namespace {

const Logger logger{"Permissions"};

// At login the session bus may have to start the accessibility bus first.
constexpr auto accessibilityTimeout = 10s;

dbus::Endpoint accessibilityStatus() {
    return {QDBusConnection::sessionBus(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status"};
}

} // namespace

bool PermissionsStatus::allGranted() const {
    return accessibilityTrusted() && m_microphone == Microphone::granted && m_screenRecordingGranted;
}

Task<> PermissionsStatus::refresh(std::stop_token stop) {
    refreshScreenRecording();
    co_await refreshAccessibility(stop);
    co_await refreshMicrophone(stop);
}

void PermissionsStatus::scheduleRefresh() {
    if (!m_isRefreshScheduled)
        runScheduledRefresh(m_tasks.token());
}

Task<> PermissionsStatus::runScheduledRefresh(std::stop_token stop) {
    m_isRefreshScheduled = true;
    const auto done = qScopeGuard([this] { m_isRefreshScheduled = false; });
    co_await refresh(stop);
}

Task<bool> PermissionsStatus::requestAccessibility(std::stop_token stop) {
    if (const auto enabled = co_await dbus::setProperty(accessibilityStatus(), "IsEnabled", true, stop); !enabled)
        logger.error("Could not enable accessibility: " + enabled.error().description());
    co_await refreshAccessibility(stop);
    co_return accessibilityTrusted();
}

Task<PermissionsStatus::Accessibility> PermissionsStatus::readAccessibility(std::stop_token stop) {
    const auto* connection = x11::Connection::shared();
    if (!connection || !connection->extension(xcb_test_id))
        co_return Accessibility::noSyntheticKeys;
    const auto enabled = co_await dbus::property(accessibilityStatus(), "IsEnabled", accessibilityTimeout, stop);
    if (!enabled)
        co_return Accessibility::noBus;
    co_return enabled->toBool() ? Accessibility::enabled : Accessibility::disabled;
}

Task<> PermissionsStatus::refreshAccessibility(std::stop_token stop) {
    const Accessibility found = co_await readAccessibility(stop);
    if (std::exchange(m_accessibility, found) == found)
        co_return;
    if (found == Accessibility::noSyntheticKeys)
        logger.error("No X server with XTEST: text cannot be pasted into other applications");
    else if (found == Accessibility::noBus)
        logger.error("No accessibility bus: selections in other applications are not noticed");
    else if (found == Accessibility::disabled)
        logger.info("Accessibility is switched off: selections in other applications are not noticed");
    emit changed();
}

Task<> PermissionsStatus::refreshMicrophone(std::stop_token stop) {
    const auto devices = co_await AudioInputDevices::list(stop);
    const Microphone found = devices.isEmpty() ? Microphone::denied : Microphone::granted;
    if (std::exchange(m_microphone, found) == found)
        co_return;
    if (found == Microphone::denied)
        logger.error("No microphone: dictation is unavailable");
    emit changed();
}

// The kind of desktop cannot change while Tolva runs.
void PermissionsStatus::refreshScreenRecording() {
    if (std::exchange(m_hasReadScreenRecording, true))
        return;
    m_screenRecordingGranted = ScreenPermission::isGranted();
    if (m_screenRecordingGranted)
        emit changed();
    else
        logger.error("Not an X11 desktop: the screen cannot be captured, and hotkeys and pasting reach only X11 "
                     "applications");
}

} // namespace tolva
