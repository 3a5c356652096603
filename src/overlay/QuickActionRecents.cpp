#include "overlay/QuickActionRecents.h"

#include "core/Setting.h"
#include "core/UUID.h"

namespace tolva::QuickActionRecents {
namespace {

constexpr qsizetype capacity = 3;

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
    QStringList texts{UUID::text(action.id)};
    for (const QUuid& id : load())
        if (id != action.id && texts.size() < capacity)
            texts.append(UUID::text(id));
    recentQuickActionIDs.set(texts);
}

Sections ordered(const QList<AIAction>& actions) {
    Sections sections{.others = actions};
    for (const QUuid& id : load()) {
        const auto found = std::ranges::find(sections.others, id, &AIAction::id);
        if (found == sections.others.end())
            continue;
        sections.recent.append(*found);
        sections.others.removeIf([&](const AIAction& action) { return action.id == id; });
    }
    return sections;
}

} // namespace tolva::QuickActionRecents
