#include "quickchat/slash/SlashCommandRecents.h"

#include "quickchat/QuickChatSettings.h"

namespace tolva::SlashCommandRecents {

QStringList ids() {
    return QuickChatSettings::recentSlashCommandIDs.get().mid(0, Recents::capacity);
}

void record(const QString& id) {
    QuickChatSettings::recentSlashCommandIDs.set(Recents::withLatest(ids(), id));
}

Recents::Sections<SlashCommand> partition(const QList<SlashCommand>& commands) {
    return Recents::split(commands, ids());
}

} // namespace tolva::SlashCommandRecents
