#include "platform/LoginItem.h"

#include "core/AppInfo.h"
#include "core/Files.h"
#include "core/Logger.h"
#include "core/PreferencesManager.h"
#include "platform/DesktopEntry.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace tolva::LoginItem {
namespace {

const Logger logger{"LoginItem"};

QString entryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/" +
           AppInfo::identifier + ".desktop";
}

QString execLine() {
    return "Exec=" + desktopEntryCommand(QCoreApplication::applicationFilePath());
}

QByteArray entry() {
    const QStringList lines{
        "[Desktop Entry]", "Type=Application", "Name=Tolva", execLine(), QString("Icon=") + AppInfo::identifier,
        "Terminal=false"};
    return lines.join('\n').toUtf8() + '\n';
}

} // namespace

bool isEnabled() {
    const auto contents = Files::read(entryPath());
    if (!contents)
        return false;
    const QStringList lines = QString::fromUtf8(*contents).split('\n');
    return lines.contains(execLine()) && !lines.contains("Hidden=true") &&
           !lines.contains("X-GNOME-Autostart-enabled=false");
}

void setEnabled(bool enabled) {
    if (!enabled) {
        if (QFile file(entryPath()); file.exists() && !file.remove())
            logger.error("Login item unregister failed: " + file.errorString());
    } else if (!isEnabled()) {
        if (const auto written = Files::writeAtomically(entryPath(), entry()); !written)
            logger.error("Login item register failed: " + written.error().description());
    }
}

void applyPreference() {
    if (!PreferencesManager::launchAtLogin.isSet())
        PreferencesManager::launchAtLogin.set(true);
    setEnabled(PreferencesManager::launchAtLogin.get());
}

} // namespace tolva::LoginItem
