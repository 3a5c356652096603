#include "settings/history/DictationDetailView.h"

#include "core/Dates.h"
#include "core/Text.h"
#include "platform/Clipboard.h"
#include "settings/history/DictationText.h"
#include "settings/history/HistoryControls.h"
#include "ui/Kit.h"
#include "ui/SelectableText.h"

namespace tolva {

using namespace DesignTokens;

DictationDetailView::DictationDetailView(const DictationHistoryEntry& entry, Action remove)
    : m_text(new SelectableText{{}, bodyFont, 4}), m_footer(new HistoryFooter{"Delete", std::move(remove)}) {
    const Action copy = [this] {
        copyToClipboard(m_entry.text);
        m_copy->title("Copied")->symbol("checkmark");
    };
    Surface* header =
        hstack(12, {
                       vstack(8, {label({}, titleFont.semibold(), textPrimary)->wraps()->assign(m_title),
                                  hstack(6)->assign(m_pills)})
                           ->fillWidth(),
                       historyActionButton("Copy", "doc.on.doc", copy)->help("Copy this transcript")->assign(m_copy),
                   });
    Surface* card = box(m_text)->padding(16)->fill(hoverFill, 10)->border(DesignTokens::border);
    setViews({
        header->alignment(Qt::AlignTop)->padding(detailHeaderPadding),
        separator(),
        scrollView(box(card)->padding(detailContentPadding)),
        separator(),
        m_footer,
    });
    setItem(entry);
}

void DictationDetailView::setItem(const DictationHistoryEntry& entry) {
    m_entry = entry;
    const QString outcome = outcomeLabel(entry.outcome);
    m_title->setText(Dates::dayAndTimeText(entry.createdAt));
    m_pills->setViews({metaPill(outcome, outcomeDot(entry.outcome)), metaPill(wordCountText(entry.text))});
    m_text->content(entry.text);
    m_footer->setFacts({outcome, QString::number(Text::count(entry.text)) + " characters"});
}

} // namespace tolva
