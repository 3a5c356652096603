#pragma once

#include "settings/history/HistoryModel.h"
#include "settings/history/HistoryRows.h"
#include "ui/LazyList.h"

namespace tolva {

class TextField;

/// The History pane: the saved chats or dictations in a searchable list, and the selected one beside it.
class HistoryTab : public Surface {
    Q_OBJECT

public:
    HistoryTab(ConversationStore& store, DictationHistoryStore& dictations);

protected:
    /// Up and Down select the row above or below the one that has the keyboard, and take it there: Tab reaches only
    /// the rows in sight.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Item, class RowView>
    LazyList<Item, RowView>* makeList();
    template <class Item, class RowView>
    void selectBeside(LazyList<Item, RowView>& list, int step);
    QWidget* listColumn();

    void refresh();
    template <class Item, class RowView>
    void showResults(LazyList<Item, RowView>& list, QList<Item> results);
    template <class DetailView, class Item>
    void showDetail(const std::optional<Item>& item);

    HistoryModel m_model;
    TextField* m_search = nullptr;
    LazyList<Conversation, history::HistoryRow>* m_chats = nullptr;
    LazyList<DictationHistoryEntry, history::DictationRow>* m_dictations = nullptr;
    Label* m_emptyText = nullptr;
    Surface* m_detail = nullptr;
};

} // namespace tolva
