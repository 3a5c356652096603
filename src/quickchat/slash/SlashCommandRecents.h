#pragma once

#include "quickchat/slash/SlashCommand.h"

/// The three commands that were used last.
namespace tolva::SlashCommandRecents {

struct Partition {
    QList<SlashCommand> recent{};
    QList<SlashCommand> rest{};
};

/// Most recent first. Some may belong to prompts that are gone.
QStringList ids();

void record(const QString& id);

Partition partition(const QList<SlashCommand>& commands);

} // namespace tolva::SlashCommandRecents
