#pragma once

#include <QObject>

namespace tolva {

/// Whether a compositor blends translucent windows. Without one they show black where they are not opaque.
class Compositor : public QObject {
    Q_OBJECT

public:
    /// Starts to watch on first use.
    static Compositor& shared();

    bool isActive() const { return m_isActive; }

signals:
    void changed();

private:
    Compositor();

    bool m_isActive = true;
};

} // namespace tolva
