#pragma once

#include <QString>

namespace tolva {

/// Why a check or an update came to nothing.
struct UpdateError {
    /// The numbers appear in the log.
    enum class Kind { noFeed = 1, feed, signature, download, installation };

    Kind kind;
    QString reason;

    /// What failed, as the title of an alert.
    QString summary() const;
    QString description() const { return reason; }
    QString logText() const;
};

} // namespace tolva
