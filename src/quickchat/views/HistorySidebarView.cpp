#include "quickchat/views/HistorySidebarView.h"

#include "chat/ConversationSearch.h"
#include "core/Dates.h"
#include "quickchat/views/SmallViews.h"

#include <QKeyEvent>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int rowHeight = 42;

/// An answer that streams in may come to match, but is not worth a search of the whole history at each word.
constexpr auto searchPause = 300ms;

Surface* emptyState(const QString& symbol, qreal size, const QString& text) {
    return vstack(6, {icon(symbol, size, tertiaryInk), label(text, bodyFont, secondaryInk)})
        ->alignment(Qt::AlignCenter)
        ->fillWidth()
        ->fillHeight();
}

} // namespace

class HistorySidebarView::HistoryRow : public Button {
public:
    HistoryRow(HistorySidebarView& sidebar, const Entry& entry)
        : Button([&sidebar, id = entry.id] { sidebar.m_viewModel.select(id); }), m_sidebar(sidebar), m_id(entry.id) {
        m_delete = iconButton("trash", 10, "Delete", [this] { m_sidebar.m_store.remove(m_id); })
                       ->frame(16, 16)
                       ->foreground(secondaryInk)
                       ->shown(false);
        m_delete->setFocusPolicy(Qt::NoFocus);
        auto* texts = vstack(
            2, {label({}, Font{12}.medium())->assign(m_title), label({}, Font{10}, secondaryInk)->assign(m_date)});
        add(texts->fillWidth()->passive())->add(box(m_delete)->frame(16, 16));
        padding(8, 6)->fixedHeight(rowHeight)->cornerRadius(8)->fill(Color::clear, controlFill)->selectedLook(hairline);
        onHover([this](bool isOver) { m_delete->shown(isOver); });
        setItem(entry);
    }

    void setItem(const Entry&) {
        if (const auto conversation = m_sidebar.m_store.conversation(m_id)) {
            m_title->setText(conversation->displayTitle());
            m_date->setText(Dates::shortAgoText(conversation->updatedAt));
            named(conversation->displayTitle())->selected(m_id == m_sidebar.m_viewModel.activeConversationID());
        }
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Up: return m_sidebar.moveFocus(m_id, -1);
        case Qt::Key_Down: return m_sidebar.moveFocus(m_id, 1);
        case Qt::Key_Delete:
            if (hasKeyboardFocus() && !event->isAutoRepeat()) {
                m_sidebar.moveFocus(m_id, 1);
                m_delete->click();
            }
            return;
        default: Button::keyPressEvent(event);
        }
    }

private:
    HistorySidebarView& m_sidebar;
    QUuid m_id;
    Label* m_title = nullptr;
    Label* m_date = nullptr;
    Button* m_delete = nullptr;
};

HistorySidebarView::HistorySidebarView(QuickChatViewModel& viewModel)
    : m_viewModel(viewModel), m_store(viewModel.conversationStore()),
      m_noConversations(emptyState("bubble.left.and.bubble.right", 22, "No conversations yet")),
      m_noMatches(emptyState("magnifyingglass", 20, "No matches")),
      m_list(new LazyList<Entry, HistoryRow>{rowHeight,
                                             [this](const Entry& entry) { return new HistoryRow{*this, entry}; }}),
      m_searchAgain(searchPause, [this] { filter(); }) {
    auto* header = hstack(0, {label("History", Font{13}.semibold()), spacer(),
                              headerIconButton("xmark", "Close", [this] { m_viewModel.hideHistory(); })});
    m_list->spacing(2)->padding({4, 6, 4, 6})->fillWidth()->fillHeight();
    setViews({header->padding(8, 6), searchField(), separator(softFill), m_noConversations, m_noMatches, m_list});
    fixedWidth(standardWidth);

    filter();
    connect(&m_store, &ConversationStore::changed, this,
            [this](const ConversationChange& change) { followStore(change); });
}

QWidget* HistorySidebarView::searchField() {
    auto* field = textField("Search")->plain()->textFont(Font{12});
    auto* clear = iconButton("xmark.circle.fill", 11, "Clear", [field] { field->clear(); })
                      ->foreground(tertiaryInk)
                      ->shown(false);
    connect(field, &QLineEdit::textChanged, this, [this, clear](const QString& text) {
        clear->shown(!text.isEmpty());
        m_query = text.trimmed();
        m_list->scrollToStart();
        filter();
    });
    auto* row =
        hstack(6, {icon("magnifyingglass", 11, tertiaryInk), field, clear})->padding(8, 5)->fill(controlFill, 8);
    box(row)->padding({6, 0, 6, 6})->assign(m_searchField)->setFocusProxy(field);
    return m_searchField;
}

void HistorySidebarView::followStore(const ConversationChange& change) {
    if (!change.keepsOrder)
        filter();
    else if (!m_query.isEmpty())
        m_searchAgain.trigger();
    m_list->forEachRow([&](HistoryRow& row, const Entry& entry) {
        if (change.affects(entry.id))
            row.setItem(entry);
    });
}

void HistorySidebarView::filter() {
    m_search.cancel();
    if (m_query.isEmpty())
        list(m_store.conversations());
    else
        search(m_query, m_search.token());
}

Task<> HistorySidebarView::search(QString query, std::stop_token stop) {
    list(co_await inBackground([all = m_store.conversations(), query] { return searchConversations(all, query); },
                               stop));
}

void HistorySidebarView::list(const QList<Conversation>& conversations) {
    QList<Entry> entries;
    for (const Conversation& conversation : conversations)
        entries.append({conversation.id});
    const bool hasAny = !m_store.conversations().isEmpty();
    m_searchField->shown(hasAny);
    m_noConversations->shown(!hasAny);
    m_noMatches->shown(hasAny && entries.isEmpty());
    m_list->shown(!entries.isEmpty());
    m_list->setItems(std::move(entries));
}

/// The search field comes before the first row, and has no id.
void HistorySidebarView::moveFocus(const QUuid& from, int step) {
    const qsizetype index = m_list->items().indexOf(Entry{from}) + step;
    if (index < 0)
        return m_searchField->setFocus();
    m_list->reveal(index);
    m_list->forEachRow([wanted = m_list->items().value(index)](HistoryRow& row, const Entry& entry) {
        if (entry == wanted)
            row.setFocus();
    });
}

void HistorySidebarView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down)
        moveFocus({}, 1);
    else
        Surface::keyPressEvent(event);
}

} // namespace tolva
