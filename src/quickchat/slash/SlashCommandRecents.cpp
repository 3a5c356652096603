#include "quickchat/slash/SlashCommandRecents.h"

#include "quickchat/QuickChatSettings.h"

namespace tolva::SlashCommandRecents {
namespace {

constexpr qsizetype capacity = 3;

} // namespace

QStringList ids() {
    return QuickChatSettings::recentSlashCommandIDs.get().mid(0, capacity);
}

void record(const QString& id) {
    QStringList list = ids();
    list.removeAll(id);
    list.prepend(id);
    QuickChatSettings::recentSlashCommandIDs.set(list.mid(0, capacity));
}

Partition partition(const QList<SlashCommand>& commands) {
    Partition result{.rest = commands};
    for (const QString& id : ids()) {
        if (const auto found = std::ranges::find(result.rest, id, &SlashCommand::id); found != result.rest.end())
            result.recent.append(result.rest.takeAt(found - result.rest.begin()));
    }
    return result;
}

} // namespace tolva::SlashCommandRecents
