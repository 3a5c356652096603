#include "settings/prompts/SettingsDropdown.h"

#include "settings/controls/SettingsControls.h"
#include "ui/Kit.h"
#include "ui/Popover.h"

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
    for (int index = 0; index < m_options.size(); ++index) {
        list->add(dropdownRow(m_options[index], index == m_currentIndex, [this, list, index] {
            emit chosen(index);
            list->window()->close();
        }));
    }
    new Popover{this, list};
}

} // namespace tolva
