#pragma once

#include "core/Debounce.h"
#include "ui/Button.h"

#include <QPointer>

namespace tolva {

/// One of the small actions under a message. It explains itself in a bubble that points at it.
class MessageActionIconButton : public Button {
    Q_OBJECT

public:
    MessageActionIconButton(const QString& symbol, const QString& tooltip, Action action);
    ~MessageActionIconButton() override;

    /// An active one is green.
    void setLook(const QString& symbol, const QString& tooltip, bool isActive);
    /// From 0, where it cannot be seen, to 1.
    void setPresence(qreal presence);

signals:
    void focusChanged();

protected:
    bool event(QEvent* event) override;

private:
    void showTooltip();
    void hideTooltip();

    bool m_isActive = false;
    qreal m_presence = 0;
    QPointer<QWidget> m_tooltip;
    Debounce m_tooltipDelay;
};

} // namespace tolva
