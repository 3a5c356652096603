#pragma once

#include <QList>

#include <algorithm>
#include <numeric>
#include <vector>

namespace tolva {

/// Sorts, keeping equal items in their order. `std::stable_sort` of libstdc++ 12 warns under clang 19.
template <class T, class Less>
void stableSort(QList<T>& items, Less less) {
    std::vector<qsizetype> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](qsizetype first, qsizetype second) {
        return first < second ? !less(items.at(second), items.at(first)) : less(items.at(first), items.at(second));
    });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (const qsizetype index : order)
        sorted.append(std::move(items[index]));
    items = std::move(sorted);
}

} // namespace tolva
