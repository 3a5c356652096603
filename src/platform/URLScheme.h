#pragma once

/// The desktop's association of `tolva://` links.
namespace tolva::URLScheme {

/// Makes this copy of Tolva the user's handler for them, so that a browser can reach one that was never installed.
/// A failure is logged: an installed copy may still be found.
void claim();

} // namespace tolva::URLScheme
