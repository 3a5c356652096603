#pragma once

/// Starts Tolva with the desktop session, through an XDG autostart entry.
namespace tolva::LoginItem {

/// Whether the entry exists, is switched on and starts this executable.
bool isEnabled();

/// Writes or removes the entry. A failure is logged; the next launch tries again.
void setEnabled(bool enabled);

/// Makes the entry match "launchAtLogin", which a first launch turns on.
void applyPreference();

} // namespace tolva::LoginItem
