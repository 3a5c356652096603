#pragma once

#include "core/Recents.h"
#include "quickchat/slash/SlashCommand.h"

/// The three commands that were used last.
namespace tolva::SlashCommandRecents {

/// Most recent first. Some may belong to prompts that are gone.
QStringList ids();

void record(const QString& id);

Recents::Sections<SlashCommand> partition(const QList<SlashCommand>& commands);

} // namespace tolva::SlashCommandRecents
