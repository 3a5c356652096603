#include "platform/Workspace.h"

#include "core/Logger.h"
#include "platform/dbus/Call.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tolva::Workspace {
namespace {

const Logger logger{"Workspace"};

// The bus may have to start the file manager first.
constexpr auto fileManagerTimeout = 15s;

struct SoundSettings {
    /// As in `XDG_CURRENT_DESKTOP`; empty for a program that works on any desktop.
    const char* desktop;
    const char* command;
};

constexpr SoundSettings soundSettings[] = {
    {"GNOME", "gnome-control-center sound"},
    {"KDE", "systemsettings kcm_pulseaudio"},
    {"KDE", "systemsettings5 kcm_pulseaudio"},
    {"X-Cinnamon", "cinnamon-settings sound"},
    {"MATE", "mate-volume-control"},
    {"", "pavucontrol --tab=4"},
    {"", "pavucontrol-qt --tab=4"},
};

QStringList soundSettingsCommand() {
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':') << "";
    for (const auto& [desktop, command] : soundSettings) {
        QStringList words = QString(command).split(' ');
        if (desktops.contains(desktop) && !QStandardPaths::findExecutable(words.first()).isEmpty())
            return words;
    }
    return {};
}

Task<> showItem(QFileInfo file) {
    const dbus::Endpoint fileManager{QDBusConnection::sessionBus(), "org.freedesktop.FileManager1",
                                     "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1"};
    const QStringList items{QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)};
    const QString startupID;
    if (!co_await dbus::call(fileManager, "ShowItems", {items, startupID}, fileManagerTimeout, {}))
        openFolder(file.absolutePath());
}

} // namespace

std::optional<QUrl> linkURL(const QString& link, Links allowed) {
    // In "localhost:8787/s/1" the part before the colon is a host.
    static const QRegularExpression scheme(R"(\A[A-Za-z][A-Za-z0-9+.-]*:(?!\d+([/?#]|\z)))");
    const QString trimmed = link.trimmed();
    const QUrl url(scheme.match(trimmed).hasMatch() ? trimmed : "https://" + trimmed);
    const bool isWeb = (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
    const bool isMail = url.scheme() == "mailto" && allowed == Links::webAndMail;
    if (!url.isValid() || !(isWeb || isMail))
        return std::nullopt;
    return url;
}

bool openLink(const QString& link, Links allowed) {
    const auto url = linkURL(link, allowed);
    return url && QDesktopServices::openUrl(*url);
}

void revealInFileManager(const QString& path) {
    showItem(QFileInfo(path));
}

bool openFolder(const QString& path) {
    // Handed a file, the desktop would open or even run it.
    const QFileInfo folder(path);
    if (folder.isDir() && QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath())))
        return true;
    logger.error("Could not open the folder " + path);
    return false;
}

bool hasSoundSettings() {
    return !soundSettingsCommand().isEmpty();
}

bool openSoundSettings() {
    const QStringList command = soundSettingsCommand();
    return !command.isEmpty() && QProcess::startDetached(command.first(), command.mid(1));
}

} // namespace tolva::Workspace
