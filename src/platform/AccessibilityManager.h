#pragma once

#include <QObject>

namespace tolva {

/// Holds whether Tolva can read and replace text in other applications. It only records what it is told, from
/// `PermissionsStatus::accessibilityTrusted()`.
class AccessibilityManager : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool isTrusted() const { return m_isTrusted; }
    void update(bool trusted);

signals:
    void trustedChanged(bool trusted);

private:
    bool m_isTrusted = false;
};

} // namespace tolva
