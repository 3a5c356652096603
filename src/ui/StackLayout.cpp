#include "ui/StackLayout.h"

#include <numeric>

namespace tolva {
namespace {

/// The lengths that one view accepts along the axis of its stack.
struct Span {
    int least;
    int ideal;
    int most;
    bool isSpacer;
};

int sum(const QList<int>& lengths) {
    return std::accumulate(lengths.begin(), lengths.end(), 0);
}

/// Raises the shortest of `lengths`, each up to its limit, until together they make `total`.
void levelUp(QList<int>& lengths, const QList<int>& limits, int total) {
    const auto at = [&](int level) {
        QList<int> result(lengths.size());
        for (qsizetype i = 0; i < lengths.size(); ++i)
            result[i] = qMax(lengths[i], qMin(level, limits[i]));
        return result;
    };
    int low = 0;
    for (int high = total; low < high;) {
        const int middle = low + (high - low + 1) / 2;
        if (sum(at(middle)) <= total)
            low = middle;
        else
            high = middle - 1;
    }
    lengths = at(low);
    int remainder = total - sum(lengths);
    for (qsizetype i = 0; i < lengths.size() && remainder > 0; ++i) {
        if (lengths[i] == low && low < limits[i]) {
            ++lengths[i];
            --remainder;
        }
    }
}

QList<int> share(const QList<Span>& spans, int total) {
    QList<int> lengths;
    QList<int> ideal;
    QList<int> viewsGrown;
    QList<int> allGrown;
    for (const Span& span : spans) {
        lengths.append(qMin(span.least, span.ideal));
        ideal.append(span.ideal);
        viewsGrown.append(span.isSpacer ? span.ideal : span.most);
        allGrown.append(span.most);
    }
    for (const QList<int>& limits : {ideal, viewsGrown, allGrown}) {
        if (sum(lengths) < total)
            levelUp(lengths, limits, total);
    }
    return lengths;
}

bool expands(const QLayoutItem* item, Qt::Orientation direction) {
    const QSize least = item->minimumSize();
    const QSize most = item->maximumSize();
    // A view whose width is `Ignored` has no size of its own and lives on what is left.
    const bool takesTheRest = direction == Qt::Horizontal && item->widget() &&
                              item->widget()->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored;
    return (takesTheRest || item->expandingDirections().testFlag(direction)) &&
           (direction == Qt::Horizontal ? least.width() < most.width() : least.height() < most.height());
}

Span widthSpan(const QLayoutItem* item) {
    const int ideal = item->sizeHint().width();
    return {item->minimumSize().width(), ideal, expands(item, Qt::Horizontal) ? item->maximumSize().width() : ideal,
            qobject_cast<Spacer*>(item->widget()) != nullptr};
}

Span heightSpan(const QLayoutItem* item, int width) {
    const int ideal = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    if (!expands(item, Qt::Vertical))
        return {ideal, ideal, ideal, false};
    return {item->minimumSize().height(), ideal, item->maximumSize().height(),
            qobject_cast<Spacer*>(item->widget()) != nullptr};
}

QList<int> fit(const QList<Span>& spans, int room) {
    QList<int> lengths;
    for (const Span& span : spans)
        lengths.append(qMax(qMin(span.least, span.ideal), qMin(room, span.most)));
    return lengths;
}

Qt::Alignment merged(Qt::Alignment base, Qt::Alignment wanted) {
    const auto pick = [&](Qt::Alignment mask) { return wanted & mask ? wanted & mask : base & mask; };
    return pick(Qt::AlignHorizontal_Mask) | pick(Qt::AlignVertical_Mask);
}

QPoint offsetFor(Qt::Alignment alignment, QSize slack) {
    slack = slack.expandedTo({0, 0});
    return {alignment & Qt::AlignRight     ? slack.width()
            : alignment & Qt::AlignHCenter ? slack.width() / 2
                                           : 0,
            alignment & Qt::AlignBottom    ? slack.height()
            : alignment & Qt::AlignVCenter ? slack.height() / 2
                                           : 0};
}

Qt::Alignment defaultAlignment(StackLayout::Axis axis) {
    switch (axis) {
    case StackLayout::Axis::horizontal: return Qt::AlignLeft | Qt::AlignVCenter;
    case StackLayout::Axis::vertical: return Qt::AlignLeft | Qt::AlignTop;
    case StackLayout::Axis::depth: break;
    }
    return Qt::AlignCenter;
}

} // namespace

StackLayout::StackLayout(Axis axis, QWidget* parent)
    : QLayout(parent), m_axis(axis), m_alignment(defaultAlignment(axis)) {
    setContentsMargins({});
    setSpacing(0);
}

StackLayout::~StackLayout() {
    qDeleteAll(m_items);
}

void StackLayout::alignContent(Qt::Alignment alignment) {
    m_alignment = merged(m_alignment, alignment);
    invalidate();
}

void StackLayout::insert(int index, QWidget* view) {
    if (!view)
        return;
    if (auto* spacer = qobject_cast<Spacer*>(view))
        spacer->follow(m_axis);
    addWidget(view);
    if (index >= 0 && index < count())
        m_items.move(count() - 1, index);
    if (!view->testAttribute(Qt::WA_WState_ExplicitShowHide) && view->isHidden())
        view->show();
    invalidate();
}

QLayoutItem* StackLayout::takeAt(int index) {
    return index >= 0 && index < count() ? m_items.takeAt(index) : nullptr;
}

void StackLayout::invalidate() {
    m_expandingDirections.reset();
    m_hasHeightForWidth.reset();
    QLayout::invalidate();
    // Qt tells the layouts further out one event at a time, which would leave a panel measuring stale sizes.
    if (QWidget* owner = parentWidget())
        owner->updateGeometry();
    emit invalidated();
}

StackLayout::Items StackLayout::visibleItems() const {
    Items items = m_items;
    items.removeIf([](const QLayoutItem* item) { return item->isEmpty(); });
    return items;
}

int StackLayout::gapsBetween(const Items& items) const {
    return items.isEmpty() ? 0 : spacing() * int(items.size() - 1);
}

QSize StackLayout::totalOf(QSize (QLayoutItem::*measure)() const) const {
    const Items items = visibleItems();
    QSize total{0, 0};
    QSize largest{0, 0};
    for (const QLayoutItem* item : items) {
        const QSize size = (item->*measure)();
        total += size;
        largest = largest.expandedTo(size);
    }
    if (m_axis == Axis::horizontal)
        largest.setWidth(total.width() + gapsBetween(items));
    if (m_axis == Axis::vertical)
        largest.setHeight(total.height() + gapsBetween(items));
    return largest.grownBy(contentsMargins());
}

Qt::Orientations StackLayout::expandingDirections() const {
    if (m_expandingDirections)
        return *m_expandingDirections;
    Qt::Orientations directions;
    for (const QLayoutItem* item : visibleItems()) {
        for (const auto direction : {Qt::Horizontal, Qt::Vertical}) {
            if (expands(item, direction))
                directions |= direction;
        }
    }
    return m_expandingDirections.emplace(directions);
}

bool StackLayout::hasHeightForWidth() const {
    if (!m_hasHeightForWidth)
        m_hasHeightForWidth = std::ranges::any_of(m_items, &QLayoutItem::hasHeightForWidth);
    return *m_hasHeightForWidth;
}

QList<int> StackLayout::widthsIn(const Items& items, int width) const {
    QList<Span> spans;
    for (const QLayoutItem* item : items)
        spans.append(widthSpan(item));
    return m_axis == Axis::horizontal ? share(spans, width - gapsBetween(items)) : fit(spans, width);
}

QList<int> StackLayout::heightsIn(const Items& items, const QList<int>& widths, int height) const {
    QList<Span> spans;
    for (qsizetype i = 0; i < items.size(); ++i)
        spans.append(heightSpan(items[i], widths[i]));
    return m_axis == Axis::vertical ? share(spans, height - gapsBetween(items)) : fit(spans, height);
}

int StackLayout::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const Items items = visibleItems();
    const QList<int> widths = widthsIn(items, width - margins.left() - margins.right());
    int height = m_axis == Axis::vertical ? gapsBetween(items) : 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int ideal = heightSpan(items[i], widths[i]).ideal;
        height = m_axis == Axis::vertical ? height + ideal : qMax(height, ideal);
    }
    return height + margins.top() + margins.bottom();
}

void StackLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect room = rect.marginsRemoved(contentsMargins());
    const Items items = visibleItems();
    const QList<int> widths = widthsIn(items, room.width());
    const QList<int> heights = heightsIn(items, widths, room.height());

    const QSize run{sum(widths) + gapsBetween(items), sum(heights) + gapsBetween(items)};
    QPoint next = room.topLeft() + offsetFor(m_alignment, room.size() - run);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QSize size{widths[i], heights[i]};
        const QWidget* view = items[i]->widget();
        const Qt::Alignment own{view ? view->property(stackAlignmentProperty).toInt() : 0};
        QPoint position = room.topLeft() + offsetFor(merged(m_alignment, own), room.size() - size);
        if (m_axis == Axis::horizontal)
            position.setX(next.x());
        if (m_axis == Axis::vertical)
            position.setY(next.y());
        items[i]->setGeometry({position, size});
        next += QPoint(size.width() + spacing(), size.height() + spacing());
    }
}

void Spacer::follow(StackLayout::Axis axis) {
    const bool isHorizontal = axis == StackLayout::Axis::horizontal;
    setMinimumSize(isHorizontal ? QSize(m_length, 0) : QSize(0, m_length));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_isFlexible)
        expanding(this, isHorizontal ? Qt::Horizontal : Qt::Vertical);
}

} // namespace tolva
