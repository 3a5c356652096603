#pragma once

#include "prompts/AIAction.h"

#include <QObject>

namespace tolva {

/// The prompt library as its readers see it.
class PromptPersisting : public QObject {
    Q_OBJECT

public:
    /// Every prompt, hidden ones too, in the user's order.
    virtual const QList<AIAction>& actions() const = 0;

    std::optional<AIAction> action(const QUuid& id) const;

signals:
    /// `actions()` already returns the new list.
    void actionsChanged();
};

} // namespace tolva
