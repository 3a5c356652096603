#pragma once

#include "settings/prompts/PromptLibrary.h"
#include "ui/Surface.h"

#include <QHash>

namespace tolva {

class Label;
class PromptLibraryRow;
class SearchField;

/// The library as a searchable list.
class PromptList : public Surface {
    Q_OBJECT

public:
    PromptList(PromptLibrary library, const QString& searchText);

signals:
    void searchChanged(const QString& text);
    void openRequested(const QUuid& id);
    void createRequested();

private:
    void refresh();
    void updateRows();
    QWidget* placeholder();

    PromptLibrary m_library;
    /// Kept for as long as their prompts are, as one may be in the middle of an edit.
    QHash<QUuid, PromptLibraryRow*> m_rows;
    SearchField* m_search = nullptr;
    Surface* m_placeholder = nullptr;
    Surface* m_card = nullptr;
    Surface* m_column = nullptr;
    Label* m_summary = nullptr;
};

} // namespace tolva
