#pragma once

#include "ui/SettingsSection.h"

#include <QList>
#include <QObject>

namespace tolva {

/// The section that the settings window shows, and the ways back and forward from it.
class SettingsNavigation : public QObject {
    Q_OBJECT

public:
    SettingsSection selection() const { return m_selection; }
    bool canGoBack() const { return !m_backStack.isEmpty(); }
    bool canGoForward() const { return !m_forwardStack.isEmpty(); }

    void navigate(SettingsSection section);
    void goBack() { step(m_backStack, m_forwardStack); }
    void goForward() { step(m_forwardStack, m_backStack); }

signals:
    void changed();

private:
    void step(QList<SettingsSection>& from, QList<SettingsSection>& to);

    SettingsSection m_selection = SettingsSection::general;
    QList<SettingsSection> m_backStack;
    QList<SettingsSection> m_forwardStack;
};

} // namespace tolva
