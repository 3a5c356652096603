#include "overlay/views/QuickActionRow.h"

#include "overlay/OverlayViewModel.h"
#include "overlay/views/QuickActionPalette.h"
#include "ui/Keys.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

void activateHighlightedRow(OverlayViewModel& viewModel) {
    if (const auto row = viewModel.highlightedRow())
        viewModel.activate(*row);
}

QWidget* pill(const QString& text) {
    return box(label(text, Font{9.5}.semibold(), DesignTokens::secondaryInk))
        ->padding(5, 1)
        ->fill(DesignTokens::controlFill, capsuleRadius);
}

} // namespace

QuickActionRow::QuickActionRow(OverlayViewModel& viewModel, int index, const Look& look)
    : m_viewModel(viewModel), m_index(index) {
    const Color iconColor = look.tint.value_or(look.isMuted ? DesignTokens::tertiaryInk : DesignTokens::secondaryInk);
    const Color titleColor = look.tint.value_or(look.isMuted ? DesignTokens::secondaryInk : Color::primary);
    const Binding<bool> highlight{[this] { return isHighlighted(); }, &viewModel, &OverlayViewModel::highlightChanged};

    if (look.icon)
        add(tolva::icon(*look.icon, 13, iconColor)->fixedWidth(16));
    add(label(look.title, look.isMuted ? Font{13} : Font{13}.medium(), titleColor));
    if (!look.badge.isEmpty())
        add(pill(look.badge));
    add(spacer());
    if (look.trailing.isEmpty())
        add(tolva::icon("return", 11, DesignTokens::tertiaryInk)->shownWhen(highlight));
    else
        add(label(look.trailing, Font{12}, DesignTokens::tertiaryInk));

    spacing(8)->padding(10, 8)->fillWidth()->named(look.title);
    selectedLook(QuickActionPalette::rowHighlight)->cornerRadius(8)->pressedOpacity(1);
    highlight.observe(this, [this](bool isOn) { selected(isOn); });

    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    onClick([this] {
        m_viewModel.setHighlightedIndex(m_index);
        activateHighlightedRow(m_viewModel);
    });
}

bool QuickActionRow::event(QEvent* event) {
    // Not on entering: rows also come to lie under a resting pointer while the user types a query.
    if (event->type() == QEvent::HoverMove)
        m_viewModel.setHighlightedIndex(m_index);
    return Button::event(event);
}

bool QuickActionRow::isHighlighted() const {
    return m_viewModel.highlightedIndex() == m_index;
}

void navigateRowsByKeyboard(QWidget* picker, OverlayViewModel& viewModel) {
    onKey(picker, Qt::Key_Up, [&viewModel] { viewModel.moveHighlight(-1); });
    onKey(picker, Qt::Key_Down, [&viewModel] { viewModel.moveHighlight(1); });
    onKey(picker, Qt::Key_Return, [&viewModel] { activateHighlightedRow(viewModel); });
}

} // namespace tolva
