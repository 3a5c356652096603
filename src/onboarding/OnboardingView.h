#pragma once

#include "platform/PermissionsStatus.h"
#include "ui/AppWindow.h"

#include <QTimer>

namespace tolva {

/// The first-run window: a card for each of the three permissions, which it follows for as long as it is shown.
class OnboardingView : public AppWindow {
    Q_OBJECT

public:
    explicit OnboardingView(PermissionsStatus& permissions);

signals:
    /// The user closed it, in whatever way.
    void finished();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Surface* footer(const PermissionsStatus& permissions);

    QTimer m_pollTimer;
};

} // namespace tolva
