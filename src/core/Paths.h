#pragma once

#include <QString>

/// Where Tolva keeps things. Asking creates nothing.
namespace tolva::Paths {

/// `$XDG_DATA_HOME/Tolva`: prompts, conversations, attachments, history and the sync ledger.
QString dataDirectory();

/// `$XDG_CONFIG_HOME/Tolva/defaults.json`.
QString defaultsFile();

/// `$XDG_CACHE_HOME/Tolva`: files that live for one task. The shared temporary folder is never used.
QString temporaryDirectory();

} // namespace tolva::Paths
