#pragma once

#include <QList>

#include <algorithm>

/// The few things that were used last, which pickers offer first.
namespace tolva::Recents {

inline constexpr qsizetype capacity = 3;

/// Those that were used lately, most recent first, and the rest in their own order.
template <class Item>
struct Sections {
    QList<Item> recent{};
    QList<Item> others{};
};

/// `ids` after a use of `id`.
template <class ID>
QList<ID> withLatest(QList<ID> ids, const ID& id) {
    ids.removeAll(id);
    ids.prepend(id);
    return ids.mid(0, capacity);
}

/// An id that none of the `items` has is skipped.
template <class Item, class ID>
Sections<Item> split(const QList<Item>& items, const QList<ID>& ids) {
    Sections<Item> sections{.others = items};
    for (const ID& id : ids) {
        if (const auto found = std::ranges::find(sections.others, id, &Item::id); found != sections.others.end())
            sections.recent.append(sections.others.takeAt(found - sections.others.begin()));
    }
    return sections;
}

} // namespace tolva::Recents
