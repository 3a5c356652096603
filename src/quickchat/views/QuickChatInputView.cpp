#include "quickchat/views/QuickChatInputView.h"

#include "chat/ChatTextEditor.h"
#include "quickchat/QuickChatPlacement.h"
#include "quickchat/QuickChatSettings.h"
#include "quickchat/views/SmallViews.h"
#include "ui/ViewSwitcher.h"

namespace tolva {

using namespace DesignTokens;

QuickChatInputView::QuickChatInputView(QuickChatViewModel& viewModel, Action close)
    : ComposerView(viewModel, std::move(close)), m_endControl(new ViewSwitcher) {
    m_endControl->setFixedSize(28, 28);
    setContent(vstack(0, {slashPalette({10, 10, 10, 0}), modelOverride({14, 8, 14, 0}), inputRow()}),
               DropTargetOverlay::Size::compact, 10, 6);

    follow(&viewModel, &QuickChatViewModel::inputChanged, this, [this] { refreshEndControl(); });
    onHover([this](bool isHovered) {
        m_isHovered = isHovered;
        refreshEndControl();
    });
}

QWidget* QuickChatInputView::inputRow() {
    auto* sparkles = box(icon("sparkles", 20, inkGradient)->fixedWidth(22))->padding({18, 6, 0, 0});
    auto* field = editor("Ask anything…", titleFont, 6)->minHeight(32)->maxHeight(160);
    auto* history = toolbarIconButton("clock.arrow.circlepath", "History", [this] { m_viewModel.toggleHistory(); });
    auto* controls = hstack(
        6, {history, dictationButton(), captureButton(), pinToggleButton(QuickChatSettings::isPinned), m_endControl});
    auto* row = hstack(8, {sparkles, field, controls->padding({0, 4, 14, 0})})->alignment(Qt::AlignTop)->padding(0, 10);
    return box(row)->minHeight(QuickChatPlacement::minimalSize.height());
}

QWidget* QuickChatInputView::makeEndControl(EndControl kind) {
    switch (kind) {
    case EndControl::escapeHint: return box(label("⎋", Font{13}.medium(), tertiaryInk));
    case EndControl::close: return iconButton("xmark", 15, "Close (Esc)", m_close)->foreground(secondaryInk);
    case EndControl::send: break;
    }
    return box(iconButton("arrow.up", 13, {}, [this] { m_viewModel.send(); })
                   ->named("Send")
                   ->frame(26, 26)
                   ->cornerRadius(capsuleRadius)
                   ->fill(inkGradient)
                   ->foreground(paper.opacity(0.9)));
}

void QuickChatInputView::refreshEndControl() {
    const EndControl whenEmpty = m_isHovered ? EndControl::close : EndControl::escapeHint;
    const EndControl kind = m_viewModel.input().isEmpty() ? whenEmpty : EndControl::send;
    if (std::exchange(m_endControlKind, kind) != kind)
        m_endControl->setView(makeEndControl(kind), {.scale = kind == EndControl::send ? 0.85 : 1}, hoverAnimation);
}

} // namespace tolva
