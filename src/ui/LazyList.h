#pragma once

#include "ui/LazyColumn.h"

#include <QHash>

namespace tolva {

/// A scrolling list of any length that builds only the rows in sight.
///
/// An `Item` has an `id` and `==`. A `RowView` is a widget with `setItem(const Item&)`, which is called when its item
/// changes. A row is deleted when it leaves the view, so it holds nothing that has to last.
template <class Item, class RowView>
class LazyList : public LazyColumn {
public:
    using MakeRow = std::function<RowView*(const Item&)>;

    LazyList(int estimatedRowHeight, MakeRow make) : LazyColumn(estimatedRowHeight), m_make(std::move(make)) {}

    const QList<Item>& items() const { return m_items; }

    /// A row whose id is still there stays, with its hover, selection and open menu.
    void setItems(QList<Item> items) {
        const QList<Item> old = std::exchange(m_items, std::move(items));
        const std::vector<qsizetype> newIndexes = newIndexesOf(old);
        for (const auto& [index, row] : rowsInSight()) {
            if (const qsizetype newIndex = newIndexes[index]; newIndex >= 0 && m_items.at(newIndex) != old[index])
                static_cast<RowView*>(row)->setItem(m_items.at(newIndex));
        }
        rearrange(m_items.size(), newIndexes);
    }

    void forEachRow(const std::function<void(RowView&, const Item&)>& visit) const {
        for (const auto& [index, row] : rowsInSight())
            visit(*static_cast<RowView*>(row), m_items[index]);
    }

private:
    QWidget* makeRow(qsizetype index) override { return m_make(m_items.at(index)); }

    std::vector<qsizetype> newIndexesOf(const QList<Item>& old) const {
        QHash<decltype(Item::id), qsizetype> indexes;
        std::vector<qsizetype> result;
        for (qsizetype index = 0; index < old.size(); ++index) {
            const bool isInPlace = index < m_items.size() && m_items[index].id == old[index].id;
            if (!isInPlace && indexes.isEmpty()) {
                for (qsizetype position = 0; position < m_items.size(); ++position)
                    indexes.insert(m_items[position].id, position);
            }
            result.push_back(isInPlace ? index : indexes.value(old[index].id, -1));
        }
        return result;
    }

    MakeRow m_make;
    QList<Item> m_items;
};

} // namespace tolva
