#pragma once

#include "core/Debounce.h"
#include "ui/Button.h"

namespace tolva {

/// The button in the corner of a code block, which copies its code and says so for a moment.
class CopyCodeButton : public Button {
public:
    /// `code` gives the code as it is at the click.
    CopyCodeButton(std::function<QString()> code, QWidget* parent);

    /// The corner that stays in place when the title changes.
    void setTopRight(QPoint corner);

private:
    void showState(bool justCopied);

    QPoint m_topRight;
    Debounce m_reset;
};

} // namespace tolva
