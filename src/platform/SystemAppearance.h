#pragma once

#include "core/Async.h"

#include <QObject>

#include <optional>

namespace tolva {

/// Whether the desktop is light or dark: what the settings portal says, else what the toolkit's palette suggests.
class SystemAppearance : public QObject {
    Q_OBJECT

public:
    /// First use must come before the application sets a palette of its own.
    static SystemAppearance& shared();

    bool isDark() const { return m_portalPrefersDark.value_or(m_paletteIsDark); }

signals:
    void changed(bool isDark);

private:
    explicit SystemAppearance(QObject* parent);
    Task<> readPortal(std::stop_token stop);
    void setColorScheme(const QVariant& scheme);

    bool m_paletteIsDark;
    std::optional<bool> m_portalPrefersDark;
    TaskScope m_tasks;
};

} // namespace tolva
