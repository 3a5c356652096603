#include "settings/prompts/SettingsDropdown.h"

#include "settings/controls/SettingsControls.h"
#include "ui/Keys.h"
#include "ui/Kit.h"
#include "ui/Popover.h"

#include <QApplication>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int narrowestList = 268;
constexpr int listOverhang = 40;

Button* dropdownRow(const DropdownLabel& option, bool isSelected, Action onSelect) {
    Surface* title = hstack(5, {
                                   option.icon.isEmpty() ? nullptr : icon(option.icon, 11, textSecondary),
                                   label(option.label, isSelected ? bodyFont.semibold() : bodyFont, textPrimary),
                               });
    return button(icon("checkmark", 10, isSelected ? textPrimary : Color::clear)->frame(12, 16), std::move(onSelect))
        ->add(vstack(2, {title, option.helper.isEmpty() ? nullptr : helperText(option.helper)})->fillWidth())
        ->alignment(Qt::AlignLeft | Qt::AlignTop)
        ->spacing(8)
        ->padding(8, 8)
        ->fill(Color::clear, selectionFill)
        ->animatesHover()
        ->named(option.label);
}

} // namespace

SettingsDropdown::SettingsDropdown(QList<DropdownLabel> options, int width)
    : Button([this] { openList(); }), m_options(std::move(options)) {
    symbol({}, 12)->title({})->add(tolva::icon("chevron.up.chevron.down", 9, textTertiary));
    iconView()->color(textSecondary);
    titleView()->color(textPrimary)->fillWidth();
    spacing(8)->padding(12, 0)->frame(width, 30)->cornerRadius(8);
    fill(fieldFill, selectionFill)->border(DesignTokens::border)->animatesHover();
    setCurrentIndex(-1);
}

void SettingsDropdown::setCurrentIndex(int index) {
    m_currentIndex = index;
    const DropdownLabel option = m_options.value(index, {"—"});
    iconView()->symbol(option.icon)->shown(!option.icon.isEmpty());
    title(option.label);
    setAccessibleDescription(option.label);
}

void SettingsDropdown::openList() {
    Surface* list = vstack(1)->separated(divider)->padding(4)->fixedWidth(qMax(width() + listOverhang, narrowestList));
    QList<Button*> rows;
    for (int index = 0; index < m_options.size(); ++index) {
        rows.append(dropdownRow(m_options[index], index == m_currentIndex, [this, list, index] {
            emit chosen(index);
            list->window()->close();
        }));
        list->add(rows.last());
    }
    new Popover{this, list};

    // The arrow keys go from the current choice, which has the keyboard without showing it until one is pressed.
    const auto step = [rows](int by) {
        if (Button* next = rows.value(rows.indexOf(QApplication::focusWidget()) + by))
            next->setFocus();
    };
    onKey(list, Qt::Key_Down, [step] { step(1); });
    onKey(list, Qt::Key_Up, [step] { step(-1); });
    if (Button* current = rows.value(m_currentIndex))
        current->setFocus(Qt::PopupFocusReason);
}

} // namespace tolva
