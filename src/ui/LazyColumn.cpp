#include "ui/LazyColumn.h"

#include "ui/AccessibleScrollArea.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <numeric>

namespace tolva {
namespace {

constexpr int scrollStep = 20;

/// Later, as one of the row's own buttons may be the cause.
void discard(QWidget* row) {
    row->hide();
    row->deleteLater();
}

} // namespace

LazyColumn::LazyColumn(int estimatedRowHeight) : m_estimatedRowHeight(estimatedRowHeight) {
    installAccessibleScrollAreas();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(scrollStep);
}

LazyColumn* LazyColumn::spacing(int spacing) {
    m_spacing = spacing;
    layOut();
    return this;
}

LazyColumn* LazyColumn::padding(const QMargins& margins) {
    m_padding = margins;
    layOut();
    return this;
}

LazyColumn* LazyColumn::followsEnd() {
    m_followsEnd = true;
    return this;
}

void LazyColumn::scrollToStart() {
    layOut(startAnchor());
}

void LazyColumn::scrollToEnd() {
    layOut(endAnchor());
}

void LazyColumn::reveal(qsizetype index) {
    if (index < 0 || index >= count())
        return;
    const int offset = verticalScrollBar()->value();
    if (topOf(index) < offset)
        layOut({index, m_padding.top()});
    else if (topOf(index + 1) > offset + viewport()->height())
        layOut({index + 1, endAnchor().y});
}

void LazyColumn::rearrange(qsizetype count, const std::vector<qsizetype>& newIndexes) {
    const bool staysAtEnd = m_followsEnd && isAtEnd();
    const int offset = verticalScrollBar()->value();

    std::map<qsizetype, QWidget*> rows;
    std::vector<Anchor> survivors;
    for (const auto& [index, row] : m_rows) {
        if (const qsizetype newIndex = newIndexes[index]; newIndex >= 0 && rows.emplace(newIndex, row).second)
            survivors.push_back({newIndex, topOf(index) - offset});
        else
            discard(row);
    }
    std::vector<int> heights(count, m_estimatedRowHeight);
    for (size_t index = 0; index < m_heights.size(); ++index) {
        if (newIndexes[index] >= 0)
            heights[newIndexes[index]] = m_heights[index];
    }
    m_rows = std::move(rows);
    m_heights = std::move(heights);

    if (staysAtEnd)
        return layOut(endAnchor());
    if (offset == 0 || survivors.empty())
        return layOut(startAnchor());
    // The first row that kept its neighbour: the view must not follow one that has moved elsewhere.
    const auto steady = std::ranges::adjacent_find(
        survivors, [](const Anchor& upper, const Anchor& lower) { return lower.index == upper.index + 1; });
    layOut(steady != survivors.end() ? *steady : survivors.front());
}

bool LazyColumn::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        layOut();
    return QAbstractScrollArea::viewportEvent(event);
}

void LazyColumn::scrollContentsBy(int, int) {
    if (!m_isLayingOut)
        layOut(isAtEnd() ? endAnchor() : currentAnchor());
}

int LazyColumn::rowWidth() const {
    return viewport()->width() - m_padding.left() - m_padding.right();
}

int LazyColumn::topOf(qsizetype index) const {
    return std::accumulate(m_heights.begin(), m_heights.begin() + index, m_padding.top() + int(index) * m_spacing);
}

std::pair<qsizetype, qsizetype> LazyColumn::indexesInSight() const {
    int y = m_padding.top() - verticalScrollBar()->value();
    qsizetype first = 0;
    while (first < count() && y + m_heights[first] <= 0)
        y += m_heights[first++] + m_spacing;
    qsizetype end = first;
    while (end < count() && y < viewport()->height())
        y += m_heights[end++] + m_spacing;
    return {first, end};
}

LazyColumn::Anchor LazyColumn::currentAnchor() const {
    const int offset = verticalScrollBar()->value();
    if (offset == 0)
        return startAnchor();
    // A row that is already showing, so that those coming into sight above it cannot push it about.
    const auto [first, end] = indexesInSight();
    const auto showing = m_rows.lower_bound(first);
    const qsizetype index = showing != m_rows.end() && showing->first < end ? showing->first : first;
    return {index, topOf(index) - offset};
}

LazyColumn::Anchor LazyColumn::endAnchor() const {
    return {count(), viewport()->height() - m_padding.bottom() + m_spacing};
}

bool LazyColumn::isAtEnd() const {
    return verticalScrollBar()->value() == verticalScrollBar()->maximum();
}

void LazyColumn::layOut(Anchor anchor) {
    if (m_isLayingOut)
        return;
    const QScopedValueRollback layingOut{m_isLayingOut, true};
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    do {
        bar->setRange(0, qMax(0, topOf(count()) - endAnchor().y));
        bar->setValue(topOf(anchor.index) - anchor.y);
    } while (viewport()->isVisible() && measureRowsInSight());
    placeRows();
}

/// Stops with true at the first row whose height is news, as other rows may be in sight then.
bool LazyColumn::measureRowsInSight() {
    const auto [first, end] = indexesInSight();
    for (qsizetype index = first; index < end; ++index) {
        QWidget*& row = m_rows[index];
        if (!row) {
            row = makeRow(index);
            row->setParent(viewport());
            row->ensurePolished();
        }
        const int wanted = row->hasHeightForWidth() ? row->heightForWidth(rowWidth()) : row->sizeHint().height();
        const int height = qBound(row->minimumHeight(), wanted, row->maximumHeight());
        if (std::exchange(m_heights[index], height) != height)
            return true;
    }
    return false;
}

void LazyColumn::placeRows() {
    const auto [first, end] = indexesInSight();
    for (auto entry = m_rows.begin(); entry != m_rows.end();) {
        const auto [index, row] = *entry;
        if (index < first || index >= end) {
            discard(row);
            entry = m_rows.erase(entry);
            continue;
        }
        row->setGeometry(m_padding.left(), topOf(index) - verticalScrollBar()->value(), rowWidth(), m_heights[index]);
        row->show();
        ++entry;
    }
}

} // namespace tolva
