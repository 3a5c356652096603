#pragma once

#include "core/Setting.h"

namespace tolva::QuickChatSettings {

/// The panel stays open when it loses the keyboard.
inline const Setting<bool> isPinned{"quickChatIsPinned", false};

inline const Setting<QStringList> recentSlashCommandIDs{"recentSlashCommandIDs"};

} // namespace tolva::QuickChatSettings
