#include "ui/SettingsForm.h"

#include "ui/DSSwitch.h"
#include "ui/Layout.h"
#include "ui/Pickers.h"
#include "ui/Slider.h"

#include <QLineEdit>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int cardPadding = 16;

Label* caption(const QString& text) {
    return label(text, settingsCaptionFont, textTertiary)->wraps()->lineSpacing(2)->shown(!text.isEmpty());
}

bool isNamedByItsRow(const QWidget* view) {
    return qobject_cast<const DSSwitch*>(view) || qobject_cast<const PopUpButton*>(view) ||
           qobject_cast<const DSSegmentedControl*>(view) || qobject_cast<const Slider*>(view) ||
           qobject_cast<const QLineEdit*>(view);
}

} // namespace

SettingsForm::SettingsForm(const QString& title, const Views& cards, int spacing)
    : ScrollView(vstack(spacing, cards)->padding({8, 4, 24, 24})->fillWidth()) {
    named(title);
}

SettingsFormRow::SettingsFormRow(const QString& label, const QString& helper, QWidget* content)
    : Surface(Axis::horizontal, 28), m_label(tolva::label(label, settingsBodyFont, textPrimary)->wraps()),
      m_helper(caption({})), m_texts(vstack(2, {m_label->shown(!label.isEmpty()), m_helper})->fillWidth()) {
    setViews({m_texts, content});
    padding(0, 12)->minHeight(48)->fillWidth();
    setHelper(helper);
    if (!content || label.isEmpty())
        return;

    // The texts wrap before the control is squeezed.
    m_texts->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (QWidget* view : content->findChildren<QWidget*>() + Views{content}) {
        if (isNamedByItsRow(view))
            view->setAccessibleName(label);
    }
}

void SettingsFormRow::setHelper(const QString& helper) {
    m_helper->shown(!helper.isEmpty())->setText(helper);
    m_texts->shown(!helper.isEmpty() || !m_label->text().isEmpty());
}

SettingsCard::SettingsCard(const QString& title, const QString& subtitle, const Views& rows)
    : m_rows(vstack(1, rows)), m_card(vstack(12)) {
    m_rows->separated(DesignTokens::divider)
        ->padding(cardPadding, 4)
        ->fill(cardBackground, 12)
        ->border(border)
        ->fillWidth();
    if (!title.isEmpty())
        m_card->add(vstack(2, {label(title, settingsTitleFont, textPrimary), caption(subtitle)})
                        ->padding({cardPadding, 0, 0, 0}));
    m_card->add(m_rows);
}

DSValueChip::DSValueChip(const QString& text, bool monospaced)
    : Surface(Axis::depth),
      m_label(label(text, monospaced ? Font{12}.medium().monospaced() : Font{12}.medium().rounded(), textPrimary)) {
    add(m_label)->padding(8, 4)->fill(cardBackground, 6)->border(DesignTokens::border);
}

} // namespace tolva
