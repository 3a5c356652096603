#pragma once

#include "toolbar/TolvaBarAction.h"

#include <QStringList>

#include <optional>
#include <set>

namespace tolva {

/// The order of all actions on the bar, and which of them show.
struct TolvaBarLayout {
    /// Drops unknown and repeated names and appends the actions that are not named. Without a stored list of enabled
    /// actions, the first four are on.
    static TolvaBarLayout decode(const QStringList& storedOrder, const std::optional<QStringList>& storedEnabled);

    /// From and to the user defaults.
    static TolvaBarLayout stored();
    void store() const;
    /// Calls `handler` with the stored layout now, and whenever it changes for as long as `context` lives.
    static void observe(const QObject* context, const std::function<void(const TolvaBarLayout&)>& handler);

    QList<TolvaBarAction> visibleActions() const;

    bool operator==(const TolvaBarLayout&) const = default;

    QList<TolvaBarAction> order;
    std::set<TolvaBarAction> enabled;
};

} // namespace tolva
