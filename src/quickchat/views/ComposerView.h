#pragma once

#include "chat/DropTargetOverlay.h"
#include "core/Debounce.h"
#include "quickchat/QuickChatViewModel.h"
#include "ui/Kit.h"

namespace tolva {

class ChatTextEditor;

/// What the panel's two layouts share: the editor and its keys, the slash palette, and taking dropped files anywhere.
class ComposerView : public Surface {
protected:
    ComposerView(QuickChatViewModel& viewModel, Action close);

    /// Shows `content`, and the drop target over it while a file is dragged there.
    void setContent(QWidget* content, DropTargetOverlay::Size dropSize, qreal dropRadius, int dropInset);

    /// It gets the focus that is given to this view.
    ChatTextEditor* editor(const QString& placeholder, Font font, int verticalInset);

    // These two take no room while they have nothing to show.
    QWidget* slashPalette(const QMargins& margins);
    QWidget* modelOverride(const QMargins& margins);

    /// The height that an opening palette may take.
    virtual int roomForPalette() const { return QWIDGETSIZE_MAX; }

    QWidget* dictationButton();
    QWidget* captureButton();

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    QuickChatViewModel& m_viewModel;
    const Action m_close;

private:
    void submit();
    void escape();
    void setDropIndicator(bool isTargeted);

    Surface* m_dropIndicator = nullptr;
    AnimatedValue m_dropIndicatorOpacity;
    Debounce m_hideDropIndicator;
};

} // namespace tolva
