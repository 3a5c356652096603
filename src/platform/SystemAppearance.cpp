#include "platform/SystemAppearance.h"

#include "platform/dbus/Subscription.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

namespace tolva {
namespace {

constexpr auto appearanceNamespace = "org.freedesktop.appearance";
constexpr auto colorSchemeKey = "color-scheme";
enum ColorScheme : uint { noPreference, preferDark, preferLight };

// At login the portal may itself still be starting.
constexpr auto portalTimeout = 30s;

dbus::Endpoint settingsPortal() {
    return {QDBusConnection::sessionBus(), "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
            "org.freedesktop.portal.Settings"};
}

bool isDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

} // namespace

SystemAppearance& SystemAppearance::shared() {
    static QPointer<SystemAppearance> instance;
    if (!instance)
        instance = new SystemAppearance(QCoreApplication::instance());
    return *instance;
}

SystemAppearance::SystemAppearance(QObject* parent)
    : QObject(parent), m_paletteIsDark(isDarkPalette(QGuiApplication::palette())) {
    const auto handler = [this](const QDBusMessage& message) {
        const QVariantList arguments = message.arguments();
        if (arguments.value(0).toString() == appearanceNamespace && arguments.value(1).toString() == colorSchemeKey)
            setColorScheme(arguments.value(2));
    };
    new dbus::Subscription(settingsPortal(), "SettingChanged", handler, this);
    readPortal(m_tasks.token());
}

Task<> SystemAppearance::readPortal(std::stop_token stop) {
    const QVariantList arguments{QString(appearanceNamespace), QString(colorSchemeKey)};
    if (const auto scheme = co_await dbus::call(settingsPortal(), "Read", arguments, portalTimeout, stop))
        setColorScheme(scheme->value(0));
}

void SystemAppearance::setColorScheme(const QVariant& scheme) {
    const bool wasDark = isDark();
    // A desktop that goes from dark to "no preference" has turned light, whatever the palette was at launch.
    const uint value = dbus::unwrapped(scheme).toUInt();
    if (value != noPreference || m_portalPrefersDark)
        m_portalPrefersDark = value == preferDark;
    if (isDark() != wasDark)
        emit changed(isDark());
}

} // namespace tolva
