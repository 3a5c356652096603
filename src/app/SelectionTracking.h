#pragma once

#include <QObject>

namespace tolva {

class AccessibilityManager;
class SelectionObserver;

/// For as long as it lives, runs the selection observer while the trigger is automatic and accessibility works.
class SelectionTracking : public QObject {
public:
    SelectionTracking(SelectionObserver& observer, const AccessibilityManager& accessibility);
    ~SelectionTracking() override;

private:
    SelectionObserver& m_observer;
};

} // namespace tolva
