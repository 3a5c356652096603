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
    return destination.recordVersion(AppInfo::version());
}

/// The per-user copy's version, if it is newer than this one: moving this one there would run older code on the
/// newer one's files.
std::optional<QString> newerInstalledVersion() {
    const auto installed = Installation::perUser().recordedVersion();
    return installed && isNewerVersion(*installed, AppInfo::version()) ? installed : std::nullopt;
}

/// Records the version of a per-user copy that an older Tolva installed or updated without a record.
void recordOwnVersion() {
    const Installation running = Installation::running();
    if (running != Installation::perUser() || running.recordedVersion() == AppInfo::version())
        return;
    if (const auto recorded = running.recordVersion(AppInfo::version()); !recorded)
        logger.error("Could not record the installed version: " + recorded.error().description());
}

QString checkboxTitle() {
    // The offer comes back at each launch from a disk that cannot keep the answer.
    return isOnReadOnlyVolume(Installation::running().root) ? "" : "Don't ask again";
}

Task<> offerNewerCopy(QString version, std::stop_token stop) {
    const Alert offer{
        .message = "Open the newer Tolva in ~/.local?",
        .informativeText = QString{"Tolva %1 is installed in ~/.local, and this copy is the older %2. Moving this copy "
                                   "there would replace the newer Tolva with an older one."}
                               .arg(version, AppInfo::version()),
        .buttons = {{"Open Newer Tolva"}, {"Do Not Open", Alert::Role::cancel}},
        .checkbox = checkboxTitle(),
    };
    const Alert::Response response = co_await ask(offer, nullptr, stop);
    if (response.button == 0)
        co_await AppRelauncher::relaunch(Installation::perUser(), stop);
    else if (response.isChecked)
        declined.set(true);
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
    if (!shouldOffer()) {
        co_await inBackground(recordOwnVersion, stop);
        co_return;
    }
    if (const auto newer = co_await inBackground(newerInstalledVersion, stop)) {
        co_await offerNewerCopy(*newer, stop);
        co_return;
    }
    const Alert offer{
        .message = "Move Tolva to ~/.local?",
        .informativeText = "Tolva works best when it lives in ~/.local. Running from a build or Downloads folder "
                           "keeps Tolva out of your applications menu and stops it from updating itself.",
        .buttons = {{"Move to ~/.local"}, {"Do Not Move", Alert::Role::cancel}},
        .checkbox = checkboxTitle(),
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
    if (const auto newer = newerInstalledVersion())
        return Error{QString{"Tolva %1 in ~/.local is newer than this copy."}.arg(*newer)};
    const Installation destination = Installation::perUser();
    if (auto copied = destination.replace([&](const Installation& staged) { return copyFiles(source, staged); });
        !copied)
        return copied;
    if (auto linked = linkCommand(destination.program()); !linked)
        return linked;
    return addToApplicationsMenu(destination.program());
}

} // namespace tolva::ApplicationsFolderInstaller
