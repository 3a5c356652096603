#include "app/install/ApplicationsFolderInstaller.h"

#include "app/install/AppRelauncher.h"
#include "core/Files.h"
#include "core/Logger.h"
#include "platform/DesktopEntry.h"
#include "platform/URLScheme.h"
#include "ui/Alert.h"

#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>

namespace tolva::ApplicationsFolderInstaller {
namespace {

const Logger logger{"Installer"};

Result<> copyFiles(const Installation& source, const Installation& destination) {
    for (const QString& file : Installation::files()) {
        const auto bytes = Files::read(source.root + '/' + file);
        if (!bytes)
            return bytes.error();
        const auto permissions = Files::privateFile | QFileDevice::ExeOwner;
        if (auto written = Files::writeAtomically(destination.root + '/' + file, *bytes, permissions); !written)
            return written;
    }
    return {};
}

Result<> linkCommand(const QString& program) {
    const QString folder = userPrefix() + "/bin";
    if (auto made = Files::makeDirectory(folder); !made)
        return made;
    const QString command = folder + "/tolva";
    QFile::remove(command);
    if (QFile target{program}; !target.link(command))
        return Error{QString{"Couldn't create “%1”: %2"}.arg(command, target.errorString())};
    return {};
}

Result<> addToApplicationsMenu(const QString& program) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString name = AppInfo::identifier;
    if (auto icon = writeApplicationIcon(data + "/icons/hicolor/scalable/apps/" + name + ".svg"); !icon)
        return icon;
    return writeDesktopEntry(data + "/applications/" + name + ".desktop", program);
}

/// The folders stay: they may be the user's own, such as ~/bin.
void removeFiles(const Installation& copy) {
    for (const QString& file : Installation::files())
        QFile::remove(copy.root + '/' + file);
}

} // namespace

bool shouldOffer() {
    return !declined.get() && !isInApplicationsFolder(QCoreApplication::applicationFilePath());
}

bool isInApplicationsFolder(const QString& path) {
    // The last lies elsewhere when ~/.local/opt is a link.
    const QStringList folders{"/usr", "/opt", userPrefix(), Installation::perUser().root};
    return std::ranges::any_of(folders, [&](const QString& folder) { return path.startsWith(folder + '/'); });
}

bool isOnReadOnlyVolume(const QString& path) {
    return QStorageInfo{path}.isReadOnly();
}

Task<> offerMoveIfNeeded(std::stop_token stop) {
    if (!shouldOffer())
        co_return;
    const Alert offer{
        .message = "Move Tolva to ~/.local?",
        .informativeText = "Tolva works best when it lives in ~/.local. Running from a build or Downloads folder "
                           "keeps Tolva out of your applications menu and stops it from updating itself.",
        .buttons = {{"Move to ~/.local"}, {"Do Not Move", Alert::Role::cancel}},
        .checkbox = isOnReadOnlyVolume(Installation::running().root) ? "" : "Don't ask again",
    };
    const Alert::Response response = co_await ask(offer, nullptr, stop);
    if (response.button == 0)
        co_await moveToApplications(stop);
    else if (response.isChecked)
        declined.set(true);
}

Task<> moveToApplications(std::stop_token stop) {
    const Installation source = Installation::running();
    const auto installed = co_await inBackground([source] { return install(source); }, stop);
    if (!installed) {
        const QString reason = installed.error().description();
        logger.error("Failed to install to /Applications: " + reason);
        const Alert alert{"Couldn't move Tolva to ~/.local",
                          reason + "\n\nYou can move Tolva to ~/.local manually, then reopen it from there."};
        co_await ask(alert, nullptr, stop);
        co_return;
    }

    // The old copy goes last: if the new one does not start, this process still needs its plug-in.
    const Installation destination = Installation::perUser();
    if (!co_await AppRelauncher::relaunch(destination, stop))
        co_return;
    URLScheme::claim(destination.program()); // The new process sees to the login item, as every launch does.
    if (!source.isBuildFolder())
        removeFiles(source);
}

Result<> install(const Installation& source) {
    const Installation destination = Installation::perUser();
    if (auto copied = destination.replace([&](const Installation& staged) { return copyFiles(source, staged); });
        !copied)
        return copied;
    if (auto linked = linkCommand(destination.program()); !linked)
        return linked;
    return addToApplicationsMenu(destination.program());
}

} // namespace tolva::ApplicationsFolderInstaller
