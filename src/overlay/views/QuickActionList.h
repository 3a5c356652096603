#pragma once

#include "ui/Surface.h"

namespace tolva {

class OverlayViewModel;
class ScrollView;
class TextField;
struct AIAction;

/// Every prompt on offer under a search field, the recent ones first, and a row that starts a new one.
class QuickActionList : public Surface {
    Q_OBJECT

public:
    explicit QuickActionList(OverlayViewModel& viewModel);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* searchField();
    void showRows();
    void addSection(const QString& title, const QList<AIAction>& actions);
    void revealHighlightedRow();

    OverlayViewModel& m_viewModel;
    TextField* m_field = nullptr;
    ScrollView* m_scrollView = nullptr;
    Surface* m_column = nullptr;
    /// One for each of the view model's rows: the row with whatever heads it.
    Views m_entries;
};

} // namespace tolva
