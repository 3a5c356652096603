#pragma once

#include <QObject>

namespace tolva {

/// What the About pane needs of the updater, which lives a layer above.
class UpdateChecking : public QObject {
    Q_OBJECT

public:
    virtual bool canCheckForUpdates() const = 0;
    /// Checks now, and shows the progress and the result in the updater's own windows.
    virtual void checkForUpdates() = 0;

signals:
    void changed();
};

} // namespace tolva
