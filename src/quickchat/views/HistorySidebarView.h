#pragma once

#include "quickchat/QuickChatViewModel.h"
#include "ui/Kit.h"
#include "ui/LazyList.h"

namespace tolva {

/// The saved conversations, newest first, to search, open and delete. Its ground is its owner's to draw.
class HistorySidebarView : public Surface {
public:
    static constexpr int standardWidth = 260;

    explicit HistorySidebarView(QuickChatViewModel& viewModel);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// A row reads the rest from the store, so that a growing answer does not change the list.
    struct Entry {
        QUuid id;

        bool operator==(const Entry&) const = default;
    };
    class HistoryRow;

    QWidget* searchField();
    void followStore(const ConversationChange& change);
    void filter();
    Task<> search(QString query, std::stop_token stop);
    void list(const QList<Conversation>& conversations);
    void moveFocus(const QUuid& from, int step);

    QuickChatViewModel& m_viewModel;
    ConversationStore& m_store;
    QString m_query;
    Surface* m_searchField = nullptr;
    Surface* m_noConversations = nullptr;
    Surface* m_noMatches = nullptr;
    LazyList<Entry, HistoryRow>* m_list = nullptr;
    Debounce m_searchAgain;
    TaskScope m_search;
};

} // namespace tolva
