#include "screenshots/cards/ScreenshotPreviewPanel.h"

#include "platform/InputMonitor.h"
#include "screenshots/ScreenshotFiles.h"
#include "screenshots/cards/CardControls.h"
#include "ui/Layout.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace tolva {
namespace {

using Confirmation = ScreenshotPreviewModel::Confirmation;

/// What the buttons in the bottom corners leave free between them.
constexpr int noteWidth = 164;
constexpr QSize dragImageSize{160, 120};

void showState(Button* button, bool isDone, const QString& title, const QString& doneTitle) {
    button->title(isDone ? doneTitle : title)->selectedLook(DesignTokens::success, Color::white)->selected(isDone);
}

/// Whether another application took it. Qt runs the event loop until the drop: it has no other way to drag.
bool dragAndDrop(const ScreenshotPreviewModel::DragContents& contents, const QImage& image) {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(contents.path)});
    data->setData("image/png", contents.png);

    QPixmap picture =
        QPixmap::fromImage(image.scaled((dragImageSize * image.devicePixelRatio()).boundedTo(image.size()),
                                        Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Not the card's child, as the card may go during the drag.
    auto* drag = new QDrag(qApp);
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->setHotSpot(QRect({}, picture.deviceIndependentSize().toSize()).center());
    return drag->exec(Qt::CopyAction) != Qt::IgnoreAction;
}

} // namespace

ScreenshotPreviewPanel::ScreenshotPreviewPanel(const Screenshot& screenshot, const ScreenshotUploader& uploader)
    : CaptureCard("Screenshot preview"), m_model(screenshot, uploader) {
    setPicture(screenshot.image);
    setControls(makeControls());
    follow(&m_model, &ScreenshotPreviewModel::changed, this, [this] { refresh(); });
    connect(&m_model, &ScreenshotPreviewModel::finished, this, &ScreenshotPreviewPanel::closeRequested);
    connect(this, &CaptureCard::hoverChanged, &m_model, [this] { m_model.setAttended(isHovered() || m_isDragging); });
}

QWidget* ScreenshotPreviewPanel::makeControls() {
    Button* close = cardCircleButton("xmark", "Close", [this] { emit closeRequested(); });
    Button* pin = cardCircleButton("pin.fill", "Pin", [this] { emit pinRequested(); });
    m_annotateButton = cardCircleButton("pencil", "Annotate", [this] { emit annotationRequested(); });
    m_uploadButton = cardCircleButton({}, {}, [this] { m_model.upload(); });
    m_copyButton = cardTextButton("Copy", [this] { m_model.copy(); });
    m_saveButton = cardTextButton("Save", [this] { m_model.save(); });
    m_noteLabel = cardCaption({}, 0.9)->centered();
    m_note = box(m_noteLabel)
                 ->padding(6, 3)
                 ->fill(Color::black.opacity(0.7), 7)
                 ->fixedWidth(noteWidth)
                 ->minHeight(m_uploadButton->height())
                 ->aligned(Qt::AlignBottom);
    return cardCorners(close, pin, m_annotateButton, m_uploadButton, vstack(10, {m_copyButton, m_saveButton}))
        ->add(m_note);
}

void ScreenshotPreviewPanel::refresh() {
    setUploading(m_model.isUploading());
    // The others leave the controls free: Close often follows Copy at once.
    setConfirmation(m_model.confirmation() == Confirmation::linkCopied ? linkCopiedText : "");
    showState(m_copyButton, m_model.confirmation() == Confirmation::copied, "Copy", "Copied");
    showState(m_saveButton, m_model.confirmation() == Confirmation::saved, "Save", "Saved");
    m_uploadButton->symbol(m_model.isUploaded() ? "link" : "icloud.and.arrow.up.fill")
        ->help(m_model.isUploaded() ? "Copy link" : "Upload")
        ->shown(!m_model.isUploading());
    // The editor takes the card's place, which would end the upload.
    m_annotateButton->enabled(!m_model.isUploading());
    refreshNote();
}

void ScreenshotPreviewPanel::refreshNote() {
    const auto [title, message] = m_model.failure().value_or(ScreenshotPreviewModel::Failure{});
    const auto& path = m_model.savedPath();
    const QString note = message.isEmpty() && path ? ScreenshotFiles::savedText(*path) : message;
    m_noteLabel->setText(note);
    m_note->help(message.isEmpty() ? path.value_or("") : message)->shown(!note.isEmpty() && !m_model.isUploading());
    if (std::exchange(m_failureTitle, title) != title) {
        QWidget* pill = title.isEmpty() ? nullptr : cardPill(title, "exclamationmark.triangle.fill");
        setInformation(cardCorners(nullptr, pill, nullptr, nullptr));
    }
}

void ScreenshotPreviewPanel::mousePressEvent(QMouseEvent* event) {
    m_pressPosition = event->button() == Qt::LeftButton ? std::optional{event->pos()} : std::nullopt;
}

void ScreenshotPreviewPanel::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressPosition && (event->pos() - *m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressPosition.reset();
        dragOut(m_tasks.restart());
    }
}

void ScreenshotPreviewPanel::setDragging(bool isDragging) {
    m_isDragging = isDragging;
    m_model.setAttended(isHovered() || isDragging);
}

Task<> ScreenshotPreviewPanel::dragOut(std::stop_token stop) {
    const auto contents = co_await m_model.prepareDrag(stop);
    if (!contents || !isLeftButtonDown())
        co_return;
    setDragging(true);
    const bool wasDropped = dragAndDrop(*contents, m_model.screenshot().image);
    throwIfCancelled(stop);
    setDragging(false);
    if (wasDropped)
        m_model.didDrop(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
}

} // namespace tolva
