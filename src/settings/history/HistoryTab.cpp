#include "settings/history/HistoryTab.h"

#include "settings/history/DictationDetailView.h"
#include "settings/history/TranscriptView.h"
#include "ui/Kit.h"
#include "ui/Menu.h"

#include <QKeyEvent>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int listWidth = 268;

struct SourceTexts {
    const char* searchPlaceholder;
    const char* empty;
    const char* noSelection;
    const char* noSelectionHint;
};

/// In the order of `HistorySource`.
constexpr SourceTexts sourceTexts[] = {
    {"Search conversations", "No conversations yet", "No Conversation Selected",
     "Pick a conversation on the left to read its transcript."},
    {"Search dictations", "No dictations yet", "No Dictation Selected",
     "Pick a dictation on the left to read it again or copy it."},
};

Surface* placeholder(const SourceTexts& texts) {
    return vstack(10,
                  {
                      icon("clock.arrow.circlepath", 32, Color::secondary),
                      label(texts.noSelection, Font{13}.bold(), textPrimary),
                      label(texts.noSelectionHint, Font{12}, Color::secondary)->wraps()->centered(),
                  })
        ->alignment(Qt::AlignCenter)
        ->padding(20);
}

} // namespace

HistoryTab::HistoryTab(ConversationStore& store, DictationHistoryStore& dictations)
    : Surface(Axis::vertical), m_model(store, dictations) {
    m_detail = zstack()->fillHeight()->fill(cardBackground.opacity(0.35));
    m_detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setViews({separator(), hstack(0, {verticalSeparator(), listColumn(), verticalSeparator(), m_detail})});
    follow(&m_model, &HistoryModel::changed, this, [this] { refresh(); });
}

template <class Item, class RowView>
LazyList<Item, RowView>* HistoryTab::makeList() {
    const auto makeRow = [this](const Item& item) {
        auto* row = new RowView{item, m_model.isSelected(item)};
        row->onClick([this, item] { m_model.select(item); });
        // A click gives the list the keyboard, so that the arrow keys go on from there.
        row->setFocusPolicy(Qt::StrongFocus);
        setContextMenu(row,
                       [this, item](Menu& menu) { menu.addItem("Delete", [this, item] { m_model.remove(item); }); });
        return row;
    };
    auto* list = new LazyList<Item, RowView>{RowView::estimatedHeight, makeRow};
    list->spacing(2)->padding({8, 1, 8, 8});
    list->installEventFilter(this);
    return list;
}

bool HistoryTab::eventFilter(QObject* watched, QEvent* event) {
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    const int step = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
    if (step != 0 && watched == m_chats)
        selectBeside(*m_chats, step);
    else if (step != 0 && watched == m_dictations)
        selectBeside(*m_dictations, step);
    else
        return Surface::eventFilter(watched, event);
    return true;
}

template <class Item, class RowView>
void HistoryTab::selectBeside(LazyList<Item, RowView>& list, int step) {
    qsizetype index = -1;
    list.forEachRow([&](const RowView& row, const Item& item) {
        if (row.hasFocus())
            index = list.items().indexOf(item) + step;
    });
    if (index < 0 || index >= list.items().size())
        return;
    const Item next = list.items().at(index);
    m_model.select(next);
    list.reveal(list.items().indexOf(next));
    list.forEachRow([&](RowView& row, const Item& item) {
        if (item.id == next.id)
            row.setFocus();
    });
}

QWidget* HistoryTab::listColumn() {
    const Binding<HistorySource> source{[this] { return m_model.source(); },
                                        [this](HistorySource chosen) { m_model.setSource(chosen); }};
    auto* sourceSwitch =
        segmented(source, {{HistorySource::chats, "Chats"}, {HistorySource::dictations, "Dictations"}});
    m_search = textField()->plain()->textFont(Font{12});
    connect(m_search, &QLineEdit::textChanged, &m_model, &HistoryModel::setSearchText);
    Surface* searchField =
        hstack(5, {icon("magnifyingglass", 11, Color::secondary), m_search})->padding(7, 5)->fill(subtleFill, 6);
    m_chats = makeList<Conversation, history::HistoryRow>();
    m_dictations = makeList<DictationHistoryEntry, history::DictationRow>();

    return vstack(0,
                  {
                      vstack(6, {sourceSwitch->equalWidths(), searchField})->padding({10, 10, 10, 6}),
                      zstack({m_chats, m_dictations, label({}, Font{12}, Color::secondary)->assign(m_emptyText)})
                          ->fillWidth()
                          ->fillHeight(),
                  })
        ->fixedWidth(listWidth)
        ->fill(cardBackground);
}

void HistoryTab::refresh() {
    const bool showsChats = m_model.source() == HistorySource::chats;
    const SourceTexts& texts = sourceTexts[int(m_model.source())];
    m_search->named(texts.searchPlaceholder)->setPlaceholderText(texts.searchPlaceholder);
    m_emptyText->shown(m_model.isSourceEmpty())->setText(texts.empty);
    if (showsChats) {
        showResults(*m_chats, m_model.chatResults());
        showDetail<TranscriptView>(m_model.selectedConversation());
    } else {
        showResults(*m_dictations, m_model.dictationResults());
        showDetail<DictationDetailView>(m_model.selectedDictation());
    }
    m_chats->shown(showsChats);
    m_dictations->shown(!showsChats);
}

template <class Item, class RowView>
void HistoryTab::showResults(LazyList<Item, RowView>& list, QList<Item> results) {
    list.setItems(std::move(results));
    list.forEachRow([this](RowView& row, const Item& item) { row.setSelected(m_model.isSelected(item)); });
}

template <class DetailView, class Item>
void HistoryTab::showDetail(const std::optional<Item>& item) {
    auto* view = qobject_cast<DetailView*>(m_detail->views().value(0));
    if (!item)
        m_detail->setViews({placeholder(sourceTexts[int(m_model.source())])});
    else if (!view || view->item().id != item->id)
        m_detail->setViews({new DetailView{*item, [this, item] { m_model.remove(*item); }}});
    else if (view->item() != *item)
        view->setItem(*item);
}

} // namespace tolva
