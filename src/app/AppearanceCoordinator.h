#pragma once

#include <QObject>

#include <optional>

namespace tolva {

/// Keeps every window in the appearance that the user chose, or else in the desktop's.
class AppearanceCoordinator {
public:
    void start();
    /// The appearance last applied stays.
    void stop();

private:
    std::optional<QObject> m_following;
};

} // namespace tolva
