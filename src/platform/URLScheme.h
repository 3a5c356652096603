#pragma once

#include <QCoreApplication>

/// The desktop's association of `tolva://` links.
namespace tolva::URLScheme {

/// Makes a copy of Tolva the user's handler for them, so that a browser can reach one that was never installed.
/// A failure is logged: an installed copy may still be found.
void claim(const QString& executable = QCoreApplication::applicationFilePath());

} // namespace tolva::URLScheme
