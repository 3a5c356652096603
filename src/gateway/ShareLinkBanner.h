#pragma once

#include "core/Debounce.h"
#include "ui/FloatingPanel.h"

namespace tolva {

/// Says that a link has been copied, and offers to open it. It stays while the pointer is on it.
class ShareLinkBanner : public FloatingPanel {
    Q_OBJECT

public:
    explicit ShareLinkBanner(const QString& link);

    const QString& link() const { return m_link; }

    /// The size of what shows, without the room for its shadow.
    static constexpr QSize cardSize{340, 60};
    /// Puts the card there: at once while it is hidden, else with a glide.
    void moveCard(QPoint topLeft);

    /// Shows it for a few seconds from now.
    void present();

signals:
    /// It has faded out, and may be deleted.
    void dismissed();

private:
    QWidget* makeRow();
    void dismiss();

    QString m_link;
    Debounce m_lifetime;
};

} // namespace tolva
