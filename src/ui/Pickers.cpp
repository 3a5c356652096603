#include "ui/Pickers.h"

#include "ui/Layout.h"
#include "ui/Menu.h"

#include <QKeyEvent>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr Font segmentFont{12};
constexpr int segmentPadding = 14;
constexpr int menuGap = 4;

} // namespace

DSSegmentedControl::DSSegmentedControl(const QStringList& titles) : Surface(Axis::horizontal) {
    padding(2)->fill(cardBackground, 8)->border(DesignTokens::border);
    for (const QString& title : titles) {
        Button* segment = button(title, {})->textFont(segmentFont)->fixedHeight(28)->foreground(textSecondary);
        // Wide enough for the semibold title, so that choosing moves nothing.
        segment->minWidth(QFontMetrics(segmentFont.semibold()).horizontalAdvance(title) + 2 * segmentPadding);
        segment->setCheckable(true);
        segment->setAutoExclusive(true);

        auto* highlight = new AnimatedValue(0, [segment](qreal amount) {
            segment->fill(selectionFill.opacity(amount))->foreground(Color::mix(textSecondary, textPrimary, amount));
        });
        highlight->deleteWith(segment);
        connect(segment, &QAbstractButton::toggled, this, [=, this, index = int(m_segments.size())](bool isOn) {
            segment->textFont(isOn ? segmentFont.semibold() : segmentFont);
            if (isVisible())
                highlight->animateTo(isOn, hoverAnimation);
            else
                highlight->set(isOn);
            if (!isOn)
                return;
            moveTabStop();
            if (std::exchange(m_currentIndex, index) != index)
                emit chosen(index);
        });
        m_segments.append(segment);
        add(segment);
    }
    moveTabStop();
}

void DSSegmentedControl::setCurrentIndex(int index) {
    m_currentIndex = index;
    for (int i = 0; i < m_segments.size(); ++i) {
        // An exclusive button refuses to be unchecked.
        m_segments[i]->setAutoExclusive(false);
        m_segments[i]->setChecked(i == index);
        m_segments[i]->setAutoExclusive(true);
    }
    moveTabStop();
}

void DSSegmentedControl::keyPressEvent(QKeyEvent* event) {
    const qsizetype focused = m_segments.indexOf(focusWidget());
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (focused < 0 || step == 0)
        return Surface::keyPressEvent(event);
    if (Button* next = m_segments.value(focused + step)) {
        next->setFocus();
        next->click();
    }
}

void DSSegmentedControl::moveTabStop() {
    const auto chosen = std::ranges::find_if(m_segments, &QAbstractButton::isChecked);
    for (Button* segment : std::as_const(m_segments)) {
        const bool isStop = chosen == m_segments.end() ? segment == m_segments.first() : segment == *chosen;
        segment->setFocusPolicy(isStop ? Qt::TabFocus : Qt::NoFocus);
    }
}

DSSegmentedControl* DSSegmentedControl::equalWidths() {
    for (Button* segment : std::as_const(m_segments))
        segment->fillWidth();
    return this;
}

PopUpButton::PopUpButton(QStringList titles) : Button([this] { openMenu(); }), m_titles(std::move(titles)) {
    title({})->add(tolva::icon("chevron.up.chevron.down", 11, textSecondary));
    fixedHeight(26)->padding({10, 0, 8, 0})->spacing(8)->cornerRadius(7)->animatesHover();
    fill(fieldFill, controlFillHover)->border(DesignTokens::border)->foreground(textPrimary);
}

void PopUpButton::setTitles(const QStringList& titles) {
    m_titles = titles;
    setCurrentIndex(m_currentIndex);
}

void PopUpButton::setCurrentIndex(int index) {
    m_currentIndex = index;
    title(m_titles.value(index));
    setAccessibleDescription(m_titles.value(index));
}

void PopUpButton::openMenu() {
    auto* menu = new Menu(this);
    for (int index = 0; index < m_titles.size(); ++index) {
        QAction* item = menu->addItem(m_titles[index], [this, index] {
            setCurrentIndex(index);
            emit chosen(index);
        });
        item->setCheckable(true);
        item->setChecked(index == m_currentIndex);
        // So that the arrow keys start from the current choice.
        if (index == m_currentIndex)
            menu->setActiveAction(item);
    }
    menu->setMinimumWidth(width());
    menu->openAt(mapToGlobal(QPoint(0, height() + menuGap)));
}

} // namespace tolva
