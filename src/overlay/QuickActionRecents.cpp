#include "overlay/QuickActionRecents.h"

#include "core/Setting.h"
#include "core/UUID.h"

namespace tolva::QuickActionRecents {
namespace {

// Texts rather than identifiers, so that one bad entry does not cost the others.
const Setting<QStringList> recentQuickActionIDs{"recentQuickActionIDs"};

} // namespace

QList<QUuid> load() {
    QList<QUuid> ids;
    for (const QString& text : recentQuickActionIDs.get())
        if (const auto id = UUID::parse(text))
            ids.append(*id);
    return ids;
}

void record(const AIAction& action) {
    QStringList texts;
    for (const QUuid& id : Recents::withLatest(load(), action.id))
        texts.append(UUID::text(id));
    recentQuickActionIDs.set(texts);
}

Sections ordered(const QList<AIAction>& actions) {
    return Recents::split(actions, load());
}

} // namespace tolva::QuickActionRecents
