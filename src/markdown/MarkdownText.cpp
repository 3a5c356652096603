#include "markdown/MarkdownText.h"

#include "markdown/AccessibleMarkdown.h"
#include "markdown/CopyCodeButton.h"
#include "markdown/MarkdownPainting.h"
#include "markdown/MarkdownStyle.h"
#include "platform/Clipboard.h"
#include "platform/Workspace.h"
#include "ui/Menu.h"
#include "ui/Painter.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QtMath>

namespace tolva {
namespace {

using namespace std::chrono_literals;

constexpr size_t layoutsKept = 4;
/// The longest that laying out takes at one go. A longer answer is laid out over several turns of the event loop, with
/// keys and the hotkey answered in between, and grows as it is laid out.
constexpr auto layoutSlice = 20ms;
constexpr size_t copyButtonsKept = 8;
constexpr int preferredWidth = 600;
constexpr auto autoScrollInterval = 16ms;
/// The share of the pointer's distance beyond an edge that one step of scrolling covers.
constexpr qreal autoScrollRate = 0.3;
constexpr qreal pixelsPerWheelUnit = 0.5;
constexpr QMarginsF knobReach{4, 4, 4, 4};

/// How far `position` lies before `first` (negative) or after `last`, as one step of scrolling.
int scrollStep(qreal position, qreal first, qreal last) {
    const qreal beyond = position - std::clamp(position, first, std::max(first, last));
    return beyond < 0 ? qFloor(beyond * autoScrollRate) : qCeil(beyond * autoScrollRate);
}

QAbstractScrollArea* scrollViewAround(const QWidget* widget) {
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractScrollArea*>(parent))
            return view;
    }
    return nullptr;
}

} // namespace

MarkdownText::MarkdownText(const QString& source, QWidget* parent) : QWidget(parent) {
    installAccessibleMarkdown();
    QSizePolicy policy{QSizePolicy::Expanding, QSizePolicy::Preferred};
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(DesignTokens::messageFont);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    // Growing taller repaints only what is new.
    setAttribute(Qt::WA_StaticContents);
    m_document.append(source);
}

void MarkdownText::setSource(const QString& source) {
    const bool extends =
        source.size() >= this->source().size() && source.first(this->source().size()) == this->source();
    if (extends && source.size() == this->source().size())
        return;

    const QString before = QAccessible::isActive() || selection().end > 0 ? text() : QString{};
    if (!extends)
        clear();
    append(QStringView{source}.sliced(this->source().size()));
    m_selection.follow(before, text());
    announceTextChange(this, before);
}

void MarkdownText::clear() {
    m_layouts.clear();
    m_document = {};
    m_scrollOffsets.clear();
    m_selection = {};
    m_drag.reset();
    for (const auto& [passage, button] : std::exchange(m_copyButtons, {}))
        delete button;
}

void MarkdownText::append(QStringView more) {
    const MarkdownDocument::Change change = m_document.append(more);
    int changedFrom = 0;
    for (MarkdownLayout& layout : m_layouts) {
        const qreal top = layout.invalidate(change);
        if (layout.width() == width())
            changedFrom = qFloor(top);
    }
    updateGeometry();
    update(0, changedFrom, width(), std::max(height() - changedFrom, 0));
}

void MarkdownText::setOpacity(qreal opacity) {
    if (std::exchange(m_opacity, opacity) != opacity)
        update();
}

qsizetype MarkdownText::offsetAt(QPoint point) const {
    return currentLayout().offsetAt(point);
}

QRect MarkdownText::characterRect(qsizetype offset) const {
    return currentLayout().characterRect(offset).toRect();
}

void MarkdownText::setSelection(TextRange range) {
    const auto [start, end] = std::minmax({range.start, range.end});
    m_selection.select({std::clamp<qsizetype>(start, 0, text().size()), std::clamp<qsizetype>(end, 0, text().size())});
    selectionChanged();
}

QString MarkdownText::selectedText() const {
    return text().sliced(selection().start, selection().end - selection().start);
}

void MarkdownText::selectionChanged() {
    update();
    announceSelectionChange(this);
}

const MarkdownLayout& MarkdownText::layoutFor(int width) const {
    if (const auto known = std::ranges::find(m_layouts, width, &MarkdownLayout::width); known != m_layouts.end())
        m_layouts.splice(m_layouts.begin(), m_layouts, known);
    else
        m_layouts.emplace_front(m_document, m_scrollOffsets, font(), width);
    if (m_layouts.size() > layoutsKept) {
        // The latest complete layout stays, as the widths that are still being laid out take their height from it.
        const auto whole = std::ranges::find_if(m_layouts, &MarkdownLayout::isComplete);
        const auto last = std::prev(m_layouts.end());
        m_layouts.erase(last == whole ? std::prev(last) : last);
    }
    if (!m_layouts.front().complete(QDeadlineTimer{layoutSlice}) && !m_layoutLeft.isActive())
        m_layoutLeft.start(0, const_cast<MarkdownText*>(this));
    return m_layouts.front();
}

int MarkdownText::heightForWidth(int width) const {
    const MarkdownLayout& layout = layoutFor(width);
    // Until a new width is all laid out, the rest takes what it takes at a width that is, so that a reader further
    // down is not carried to the end. While an answer grows, no layout is complete and it ends where it has got to.
    const auto whole = std::ranges::find_if(m_layouts, &MarkdownLayout::isComplete);
    const qreal height = whole == m_layouts.end() ? layout.height() : layout.heightJudgedBy(*whole);
    return qCeil(std::min<qreal>(height, QWIDGETSIZE_MAX));
}

QSize MarkdownText::sizeHint() const {
    // Layouts ask for the height at the hinted width, which costs nothing at the one that is in use.
    return {testAttribute(Qt::WA_Resized) ? width() : preferredWidth, 0};
}

void MarkdownText::paintEvent(QPaintEvent* event) {
    const MarkdownLayout& layout = currentLayout();
    const QRectF area = event->rect();
    Painter painter{this};
    painter.setOpacity(m_opacity);
    paintMarkdown(painter, this, layout, selection(), area, m_shapes);

    for (auto [index, end] = layout.passagesBetween(area.top(), area.bottom()); index < end; ++index) {
        const CopyCodeButton* button = m_copyButtons.contains(index) ? m_copyButtons.at(index) : nullptr;
        if (m_document.passages()[index].kind == MarkdownBlock::Kind::codeFence && (!button || button->isHidden())) {
            // No widget may be shown while another is painted.
            QMetaObject::invokeMethod(this, &MarkdownText::addVisibleCopyButtons, Qt::QueuedConnection);
            break;
        }
    }
}

void MarkdownText::resizeEvent(QResizeEvent* event) {
    if (event->size().width() != event->oldSize().width())
        relayout();
}

void MarkdownText::relayout() {
    for (const auto& [passage, button] : m_copyButtons)
        placeCopyButton(passage, button);
    update();
}

void MarkdownText::addVisibleCopyButtons() {
    const QRectF area = visibleRegion().boundingRect();
    if (area.isEmpty())
        return;
    const auto [first, end] = currentLayout().passagesBetween(area.top(), area.bottom());
    // Qt visits every child at each repaint, so a long answer keeps only the buttons that are in sight.
    if (m_copyButtons.size() > copyButtonsKept) {
        for (auto entry = m_copyButtons.begin(); entry != m_copyButtons.end();) {
            const auto [passage, button] = *entry++;
            if ((passage < first || passage >= end) && !button->hasFocus())
                delete m_copyButtons.extract(passage).mapped();
        }
    }
    for (size_t index = first; index < end; ++index) {
        if (m_document.passages()[index].kind != MarkdownBlock::Kind::codeFence)
            continue;
        CopyCodeButton*& button = m_copyButtons[index];
        if (!button) {
            const auto code = [this, index] { return m_document.textOf(m_document.passages()[index]).toString(); };
            button = new CopyCodeButton{code, this};
        }
        placeCopyButton(index, button);
    }
}

void MarkdownText::placeCopyButton(size_t passage, CopyCodeButton* button) {
    const MarkdownLayout& layout = currentLayout();
    // At a new width, the code may not have its place yet. Its button comes back when the code is painted.
    if (!layout.hasPlaced(passage))
        return button->hide();
    const QPoint inset = MarkdownStyle::chipInset;
    button->setTopRight({width() - inset.x(), qRound(layout.box(passage).top) + inset.y()});
    button->show();
}

bool MarkdownText::event(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_layouts.clear();
        updateGeometry();
        relayout();
    } else if (event->type() == QEvent::FocusOut) {
        // Only one answer shows a selection. It outlasts a menu and a visit to another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            setSelection({});
    } else if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Encoded, an address holds nothing that a tooltip could take for markup.
        const QUrl link{currentLayout().linkAt(help->pos())};
        QToolTip::showText(help->globalPos(), link.toString(QUrl::FullyEncoded), this);
        return true;
    }
    return QWidget::event(event);
}

void MarkdownText::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return event->ignore();

    const QPoint point = event->pos();
    m_drag = Drag{.start = point, .position = point, .scrolledTable = tableWithKnobAt(point)};
    if (m_drag->scrolledTable)
        return;
    if (m_sinceDoubleClick.isValid() && !m_sinceDoubleClick.hasExpired(QApplication::doubleClickInterval()) &&
        (point - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        beginSelection(point, TextSelection::Unit::line);
    } else if (event->modifiers().testFlag(Qt::ShiftModifier)) {
        extendSelection(point);
    } else {
        m_drag->link = currentLayout().linkAt(point);
        beginSelection(point, TextSelection::Unit::character);
    }
}

void MarkdownText::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || tableWithKnobAt(event->pos()))
        return mousePressEvent(event);
    m_sinceDoubleClick.start();
    m_doubleClickPoint = event->pos();
    m_drag = Drag{.start = event->pos(), .position = event->pos()};
    beginSelection(event->pos(), TextSelection::Unit::word);
}

void MarkdownText::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->pos();
    if (!m_drag || !event->buttons().testFlag(Qt::LeftButton)) {
        m_drag.reset();
        const bool isOverLink = !currentLayout().linkAt(point).isEmpty();
        setCursor(isOverLink ? Qt::PointingHandCursor : tableWithKnobAt(point) ? Qt::ArrowCursor : Qt::IBeamCursor);
        return;
    }

    const QPoint travel = point - m_drag->start;
    if (const auto& table = m_drag->scrolledTable) {
        scrollFrame(*table, table->scrollOffset + travel.x() * table->contentWidth / table->rect.width());
    } else if (m_drag->link.isEmpty() || travel.manhattanLength() >= QApplication::startDragDistance()) {
        m_drag->link.clear();
        m_drag->position = point;
        extendSelection(point);
        if (!m_autoScroll.isActive())
            m_autoScroll.start(int(autoScrollInterval.count()), this);
    }
}

void MarkdownText::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_drag)
        return event->ignore();
    if (const QString link = std::exchange(m_drag, {})->link; !link.isEmpty())
        Workspace::openLink(link, Workspace::Links::webAndMail);
}

void MarkdownText::wheelEvent(QWheelEvent* event) {
    QPointF delta =
        event->pixelDelta().isNull() ? QPointF{event->angleDelta()} * pixelsPerWheelUnit : event->pixelDelta();
    if (event->modifiers().testFlag(Qt::ShiftModifier) && delta.x() == 0)
        delta = delta.transposed();
    const auto frame = frameAt(event->position().toPoint());
    if (!frame || std::abs(delta.x()) <= std::abs(delta.y()))
        return event->ignore();
    scrollFrame(*frame, frame->scrollOffset - delta.x());
}

void MarkdownText::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_layoutLeft.timerId()) {
        // Whoever needs the rest asks for it.
        m_layoutLeft.stop();
        updateGeometry();
        return update();
    }
    if (!m_drag || !isVisible() || !scrollTowardsPointer())
        return m_autoScroll.stop();
    extendSelection(m_drag->position);
}

void MarkdownText::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) && !selection().isEmpty())
        copyToClipboard(selectedText());
    else if (event->matches(QKeySequence::SelectAll))
        setSelection({0, text().size()});
    else
        event->ignore();
}

void MarkdownText::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new Menu{this};
    menu->addItem("Copy", [this] { copyToClipboard(selectedText()); })->setEnabled(!selection().isEmpty());
    if (const QString link = currentLayout().linkAt(event->pos()); !link.isEmpty())
        menu->addItem("Copy Link", [link] { copyToClipboard(link); });
    menu->addItem("Select All", [this] { setSelection({0, text().size()}); });
    menu->openAt(event->globalPos());
}

void MarkdownText::beginSelection(QPoint point, TextSelection::Unit unit) {
    m_selection.begin(text(), offsetAt(point), unit);
    selectionChanged();
}

void MarkdownText::extendSelection(QPoint point) {
    const TextRange before = selection();
    m_selection.extendTo(text(), offsetAt(point));
    if (selection() != before)
        selectionChanged();
}

std::optional<MarkdownLayout::Frame> MarkdownText::frameAt(QPoint point) const {
    const auto frames = currentLayout().framesBetween(point.y(), point.y());
    return frames.empty() ? std::nullopt : std::optional{frames.front()};
}

std::optional<MarkdownLayout::Frame> MarkdownText::tableWithKnobAt(QPoint point) const {
    const auto frame = frameAt(point);
    const QRectF knob = frame ? scrollKnobOf(*frame) : QRectF{};
    return !knob.isEmpty() && (knob + knobReach).contains(point) ? frame : std::nullopt;
}

bool MarkdownText::scrollTowardsPointer() {
    QPoint& pointer = m_drag->position;
    const int sideways = scrollStep(pointer.x(), 0, width());
    if (const auto frame = frameAt(pointer); frame && sideways != 0)
        scrollFrame(*frame, frame->scrollOffset + sideways);

    const QAbstractScrollArea* view = scrollViewAround(this);
    const int down = view ? scrollStep(mapTo(view->viewport(), pointer).y(), 0, view->viewport()->height()) : 0;
    if (down != 0) {
        QScrollBar* bar = view->verticalScrollBar();
        const int before = bar->value();
        bar->setValue(before + down);
        pointer.ry() += bar->value() - before;
    }
    return sideways != 0 || down != 0;
}

void MarkdownText::scrollFrame(const MarkdownLayout::Frame& frame, qreal offset) {
    m_scrollOffsets[frame.block] = std::clamp<qreal>(offset, 0, frame.overflow());
    update(frame.rect.toAlignedRect());
}

} // namespace tolva
