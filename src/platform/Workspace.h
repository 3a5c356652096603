#pragma once

#include <QUrl>

#include <optional>

/// Hands links, files and folders to the desktop's own applications.
namespace tolva::Workspace {

enum class Links { web, webAndMail };

/// The address a link leads to, with "https://" put in front of one that has no scheme. None for any other scheme than
/// http, https and, if allowed, mailto: links come from servers and models, and other schemes can start programs.
std::optional<QUrl> linkURL(const QString& link, Links allowed = Links::web);

/// Opens `linkURL(link)`. False when the link is refused or nothing can open it.
bool openLink(const QString& link, Links allowed = Links::web);

/// Shows the file selected in the file manager, or else opens its folder.
void revealInFileManager(const QString& path);
bool openFolder(const QString& path);

bool hasSoundSettings();
/// False when the desktop has none.
bool openSoundSettings();

} // namespace tolva::Workspace
