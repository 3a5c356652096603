#include "quickchat/views/SlashCommandPalette.h"

#include "core/Text.h"
#include "quickchat/slash/SlashPaletteCoordinator.h"

#include <QScrollBar>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int rowHeight = 52;
constexpr int sectionHeaderHeight = 24;
constexpr int maxVisibleRows = 6;
/// The most that the header, the section titles and the footer take.
constexpr int heightBesideRows = 116;
constexpr qsizetype previewLength = 60;
constexpr Color ground = Color::dynamic(0xEFEFF0, 0x232325);

QWidget* keyHint(const QStringList& keys, const QString& meaning) {
    auto* hint = hstack(4);
    for (const QString& key : keys)
        hint->add(
            box(label(key, Font{9.5}.semibold(), secondaryInk))->padding(4, 1)->minWidth(22)->fill(subtleFill, 3));
    return hint->add(label(meaning, Font{10}, tertiaryInk));
}

QWidget* sectionHeader(const QString& title) {
    return hstack(0, {label(title.toUpper(), Font{9.5}.semibold().tracking(0.6), tertiaryInk)})
        ->alignment(Qt::AlignBottom)
        ->padding({8, 0, 8, 2})
        ->fixedHeight(sectionHeaderHeight);
}

/// It answers to a pointer that moves, so that one at rest does not take the highlight as the list slides under it.
class SlashCommandRow : public Button {
public:
    SlashCommandRow(const SlashCommand& command, Action onTap, Action onHover)
        : Button(std::move(onTap)), m_onHover(std::move(onHover)) {
        const QString subtitle = command.subtitle();
        auto* texts = vstack(2, {label(command.title(), Font{14}.semibold()),
                                 subtitle.isEmpty() ? nullptr : label(subtitle, Font{11.5}, secondaryInk)});
        add(box(tolva::icon(command.prompt.icon, 15))->frame(30, 30)->passive()->assign(m_tile));
        add(texts->fillWidth()->passive());
        add(label(command.trigger(), Font{10.5}.monospaced(), tertiaryInk)->passive());
        spacing(12)->padding(8, 6)->cornerRadius(7)->selectedLook(hairline)->fixedHeight(rowHeight)->fillWidth();
        named(command.title());
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }

    void setHighlighted(bool isOn) {
        selected(isOn);
        m_tile->fill(isOn ? ink.opacity(0.9) : controlFill.opacity(0.6), 7)
            ->foreground(isOn ? paper.opacity(0.85) : secondaryInk);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        m_onHover();
        Button::mouseMoveEvent(event);
    }

private:
    Surface* m_tile = nullptr;
    Action m_onHover;
};

} // namespace

struct SlashCommandPalette::Entry {
    QString id;
    SlashCommand command;
    /// The title of the section that begins here.
    QString section;
    bool isSelected;

    bool operator==(const Entry&) const = default;
};

class SlashCommandPalette::EntryView : public Surface {
public:
    EntryView(SlashPaletteCoordinator& coordinator, const Entry& entry) : m_coordinator(coordinator) {
        padding(6, 0);
        setItem(entry);
    }

    void setItem(const Entry& entry) {
        if (!m_row || entry.command != m_entry.command || entry.section != m_entry.section) {
            m_row = new SlashCommandRow{
                entry.command, [this] { m_coordinator.select(m_entry.command); },
                [this] { m_coordinator.setSelectedIndex(m_coordinator.commands().indexOf(m_entry.command)); }};
            setViews({entry.section.isEmpty() ? nullptr : sectionHeader(entry.section), m_row});
        }
        m_entry = entry;
        m_row->setHighlighted(entry.isSelected);
    }

private:
    SlashPaletteCoordinator& m_coordinator;
    Entry m_entry{};
    SlashCommandRow* m_row = nullptr;
};

SlashCommandPalette::SlashCommandPalette(SlashPaletteCoordinator& coordinator, int room)
    : m_coordinator(coordinator), m_visibleRows(std::clamp((room - heightBesideRows) / rowHeight, 1, maxVisibleRows)),
      m_list(new LazyList<Entry, EntryView>{
          rowHeight, [this](const Entry& entry) { return new EntryView{m_coordinator, entry}; }}),
      m_scrollOffset(0, [this](qreal offset) { m_list->verticalScrollBar()->setValue(qRound(offset)); }) {
    m_emptyState =
        hstack(8, {icon("magnifyingglass", 12, tertiaryInk), label("No commands match", Font{12}, secondaryInk)})
            ->padding(14, 12);
    auto* footer = hstack(10, {keyHint({"↑", "↓"}, "Select"), keyHint({"↵"}, "Run"), keyHint({"esc"}, "Dismiss")});
    setViews({header(), m_emptyState, m_list->fillWidth(), separator(softFill), footer->padding(10, 6)});
    fill(ground, 10)->border(rule, 0.5)->fillWidth();

    follow(&coordinator, &SlashPaletteCoordinator::changed, this, [this] { refresh(); });
    connect(&coordinator, &SlashPaletteCoordinator::selectionMoved, this, [this] { centerSelection(); });
}

QWidget* SlashCommandPalette::header() {
    auto* line = hstack(4, {label("Use ", Font{11}, secondaryInk), label({}, Font{11}.medium())->assign(m_preview),
                            label(" with…", Font{11}, secondaryInk)});
    return vstack(0, {line->padding(12, 7), separator(softFill)})->assign(m_header);
}

void SlashCommandPalette::refresh() {
    if (!m_coordinator.isOpen())
        return; // It fades out as it was.

    const QString& content = m_coordinator.content();
    m_header->shown(!content.isEmpty());
    m_preview->setText("“" + Text::shortened(content, previewLength).replace('\n', ' ') + "”");

    const qsizetype recentCount = m_coordinator.recentCount();
    QList<Entry> entries;
    int sectionCount = 0;
    for (const SlashCommand& command : m_coordinator.commands()) {
        const qsizetype index = entries.size();
        QString section;
        if (recentCount > 0 && (index == 0 || index == recentCount)) {
            section = index == 0 ? "Recently used" : "All commands";
            ++sectionCount;
        }
        entries.append({command.id, command, section, index == m_coordinator.selectedIndex()});
    }

    const bool isReordered = !std::ranges::equal(entries, m_list->items(), {}, &Entry::id, &Entry::id);
    m_emptyState->shown(entries.isEmpty());
    m_list->shown(!entries.isEmpty())
        ->fixedHeight(rowHeight * int(std::min(entries.size(), m_visibleRows)) + sectionHeaderHeight * sectionCount);
    m_list->setItems(entries);
    if (isReordered) {
        m_list->scrollToStart();
        m_list->reveal(m_coordinator.selectedIndex());
    }
}

void SlashCommandPalette::centerSelection() {
    int middle = -rowHeight / 2;
    for (const Entry& entry : m_list->items().mid(0, m_coordinator.selectedIndex() + 1))
        middle += rowHeight + (entry.section.isEmpty() ? 0 : sectionHeaderHeight);
    const QScrollBar* bar = m_list->verticalScrollBar();
    m_scrollOffset.set(bar->value());
    m_scrollOffset.animateTo(std::clamp(middle - m_list->height() / 2, 0, bar->maximum()), Curve::easeOut(100ms));
}

} // namespace tolva
