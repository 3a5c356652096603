#pragma once

#include "settings/SettingsServices.h"
#include "ui/Surface.h"

namespace tolva {

class Label;
class PromptPersisting;
struct AIAction;
struct ShortcutEntry;

/// Every global combination in one searchable list: the application's with their recorders, and the prompts'.
class ShortcutsTab : public Surface {
    Q_OBJECT

public:
    ShortcutsTab(const PromptPersisting& prompts, Navigate navigate);

protected:
    /// Each time it is shown, and each time its window comes back to the front, as the user may have freed a
    /// combination in the desktop's settings meanwhile, what the desktop holds is learnt again.
    bool event(QEvent* event) override;

private:
    Surface* shortcutRow(const ShortcutEntry& entry);
    Surface* promptRow(const AIAction& prompt);
    void refresh();

    const PromptPersisting& m_prompts;
    Navigate m_navigate;
    QString m_query;
    /// One for each of `ShortcutEntry::all()`. They are only ever hidden, as one may have its recorder open.
    QList<Surface*> m_entryRows;
    QList<Surface*> m_groupCards;
    Surface* m_promptsCard = nullptr;
    Surface* m_promptRows = nullptr;
    Label* m_noMatch = nullptr;
};

} // namespace tolva
