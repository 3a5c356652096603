#pragma once

#include "app/install/Installation.h"
#include "core/Async.h"
#include "core/Setting.h"

/// Moves a copy that runs from a build or download folder to `Installation::perUser()`.
namespace tolva::ApplicationsFolderInstaller {

inline const Setting<bool> declined{"ApplicationsFolderInstall.declined", false};

bool shouldOffer();
/// Whether the path is under /usr, /opt or ~/.local.
bool isInApplicationsFolder(const QString& path);
bool isOnReadOnlyVolume(const QString& path);

/// Asks, if `shouldOffer`, and acts on the answer: to move this copy, or to open the installed one where that is newer.
/// It ends when its last alert has gone.
Task<> offerMoveIfNeeded(std::stop_token stop);

/// Installs the running copy, relaunches from there and removes the old files. Reports a failure itself.
Task<> moveToApplications(std::stop_token stop);

/// Copies `source`, which is this version, to the per-user place, and adds the command, the icon and the menu entry.
/// Fails if the copy already there is newer. Blocks.
Result<> install(const Installation& source);

} // namespace tolva::ApplicationsFolderInstaller
