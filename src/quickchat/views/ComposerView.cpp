#include "quickchat/views/ComposerView.h"

#include "chat/ChatTextEditor.h"
#include "dictation/views/DictationButton.h"
#include "quickchat/views/SlashCommandPalette.h"
#include "quickchat/views/SmallViews.h"
#include "ui/Disclosure.h"

#include <QDropEvent>

namespace tolva {
namespace {

constexpr Curve revealCurve = Curve::easeOut(120ms);

/// Bridges the moment in which a drag has left the editor and not yet entered the view around it.
constexpr auto dropIndicatorHideDelay = 150ms;

} // namespace

ComposerView::ComposerView(QuickChatViewModel& viewModel, Action close)
    : Surface(Axis::depth), m_viewModel(viewModel), m_close(std::move(close)),
      m_dropIndicatorOpacity(0, [this](qreal value) { m_dropIndicator->opacity(value)->shown(value > 0); }),
      m_hideDropIndicator(dropIndicatorHideDelay, [this] { m_dropIndicatorOpacity.animateTo(0, revealCurve); }) {
    setAcceptDrops(true);
}

void ComposerView::setContent(QWidget* content, DropTargetOverlay::Size dropSize, qreal dropRadius, int dropInset) {
    m_dropIndicator = box(new DropTargetOverlay{dropSize, dropRadius})->padding(dropInset)->passive()->shown(false);
    setViews({content, m_dropIndicator});
}

ChatTextEditor* ComposerView::editor(const QString& placeholder, Font font, int verticalInset) {
    SlashPaletteCoordinator& slash = m_viewModel.palette();
    const Binding<QString> input{[this] { return m_viewModel.input(); },
                                 [this](const QString& text) { m_viewModel.setInput(text); }, &m_viewModel,
                                 &QuickChatViewModel::inputChanged};
    ChatTextEditor::Options options{
        .placeholder = placeholder,
        .font = font,
        .verticalInset = verticalInset,
        .attachments = &m_viewModel.attachments(),
        .onSubmit = [this] { submit(); },
        .onEscape = [this] { escape(); },
        .onArrowUp = [&slash] { return slash.moveSelectionUp(); },
        .onArrowDown = [&slash] { return slash.moveSelectionDown(); },
        .interceptSubmit = [&slash] { return slash.confirmSelection(); },
        .interceptEscape = [&slash] { return slash.dismiss(); },
    };
    auto* field = new ChatTextEditor{input, std::move(options)};
    connect(field, &ChatTextEditor::dragHoverChanged, this, [this](bool isOver) { setDropIndicator(isOver); });
    setFocusProxy(field);
    return field;
}

void ComposerView::submit() {
    if (!m_viewModel.finishDictation())
        m_viewModel.send();
}

void ComposerView::escape() {
    if (m_viewModel.interrupt())
        return;
    if (m_viewModel.input().isEmpty())
        m_close();
    else
        m_viewModel.setInput({});
}

QWidget* ComposerView::slashPalette(const QMargins& margins) {
    SlashPaletteCoordinator& slash = m_viewModel.palette();
    auto* place = new Disclosure{revealCurve};
    const auto refresh = [this, &slash, place, margins, isOpen = std::make_shared<bool>()] {
        if (std::exchange(*isOpen, slash.isOpen()) != slash.isOpen())
            place->setView(slash.isOpen() ? box(new SlashCommandPalette{slash, roomForPalette()})->padding(margins)
                                          : nullptr);
    };
    follow(&slash, &SlashPaletteCoordinator::changed, place, refresh);
    return place;
}

QWidget* ComposerView::modelOverride(const QMargins& margins) {
    SlashPaletteCoordinator& slash = m_viewModel.palette();
    auto* row = hstack(0)->padding(margins);
    follow(&slash, &SlashPaletteCoordinator::changed, row, [&slash, row] {
        const auto& model = slash.pendingModelOverride();
        row->setViews({model ? modelOverrideBadge(*model, [&slash] { slash.takePendingModelOverride(); }) : nullptr})
            ->shown(model.has_value());
    });
    return row;
}

QWidget* ComposerView::dictationButton() {
    return new DictationButton{m_viewModel.dictation(), [this] { m_viewModel.toggleDictation(); }};
}

QWidget* ComposerView::captureButton() {
    AttachmentManager& attachments = m_viewModel.attachments();
    auto* capture = toolbarIconButton("camera.viewfinder", "Capture a region to ask about",
                                      [&attachments] { attachments.captureScreenshot(); });
    follow(&attachments, &AttachmentManager::capturingScreenshotChanged, capture,
           [&attachments, capture] { capture->enabled(!attachments.isCapturingScreenshot()); });
    return capture;
}

void ComposerView::setDropIndicator(bool isTargeted) {
    if (!isTargeted)
        return m_hideDropIndicator.trigger();
    m_hideDropIndicator.cancel();
    m_dropIndicatorOpacity.animateTo(1, revealCurve);
}

void ComposerView::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFileLoader::canImport(*event->mimeData()))
        return;
    DroppedFileLoader::acceptAsCopy(*event);
    setDropIndicator(true);
}

void ComposerView::dragMoveEvent(QDragMoveEvent* event) {
    DroppedFileLoader::acceptAsCopy(*event);
}

void ComposerView::dragLeaveEvent(QDragLeaveEvent*) {
    setDropIndicator(false);
}

void ComposerView::dropEvent(QDropEvent* event) {
    DroppedFileLoader::acceptAsCopy(*event);
    setDropIndicator(false);
    m_viewModel.attachments().import(DroppedFileLoader::dropped(*event->mimeData()));
}

} // namespace tolva
