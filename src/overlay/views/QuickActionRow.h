#pragma once

#include "ui/Button.h"

namespace tolva {

class OverlayViewModel;

/// One row of the menu or the list. It shows, sets and activates the view model's highlight at its `index`.
class QuickActionRow : public Button {
    Q_OBJECT

public:
    struct Look {
        /// Without one the title starts at the edge; an unknown name keeps its place empty.
        std::optional<QString> icon;
        QString title;
        QString badge;
        /// Takes the place of the Return glyph of a highlighted row.
        QString trailing;
        std::optional<Color> tint;
        bool isMuted = false;
    };

    QuickActionRow(OverlayViewModel& viewModel, int index, const Look& look);

protected:
    bool event(QEvent* event) override;

private:
    bool isHighlighted() const;

    OverlayViewModel& m_viewModel;
    int m_index;
};

/// Lets the arrows move the highlight and Return activate it, for as long as `picker` is shown.
void navigateRowsByKeyboard(QWidget* picker, OverlayViewModel& viewModel);

} // namespace tolva
