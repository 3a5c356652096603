#pragma once

#include "quickchat/views/ComposerView.h"

namespace tolva {

class ViewSwitcher;

/// The panel in its minimal state: one row that grows with its text, under the slash palette while that is open.
class QuickChatInputView : public ComposerView {
public:
    QuickChatInputView(QuickChatViewModel& viewModel, Action close);

private:
    enum class EndControl { escapeHint, close, send };

    QWidget* inputRow();
    QWidget* makeEndControl(EndControl kind);
    void refreshEndControl();

    ViewSwitcher* m_endControl;
    std::optional<EndControl> m_endControlKind;
    bool m_isHovered = false;
};

} // namespace tolva
