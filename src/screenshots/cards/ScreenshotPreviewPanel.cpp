#include "screenshots/cards/ScreenshotPreviewPanel.h"

#include "platform/InputMonitor.h"
#include "screenshots/cards/CardControls.h"
#include "ui/Layout.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace tolva {
namespace {

/// What the buttons in the bottom corners leave free between them.
constexpr int failureWidth = 164;
constexpr QSize dragImageSize{160, 120};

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
    return cardCorners(
               cardCircleButton("xmark", "Close", [this] { emit closeRequested(); }),
               cardCircleButton("pin.fill", "Pin", [this] { emit pinRequested(); }),
               cardCircleButton("pencil", "Annotate", [this] { emit annotationRequested(); })->assign(m_annotateButton),
               cardCircleButton({}, {}, [this] { m_model.upload(); })->assign(m_uploadButton),
               vstack(10,
                      {
                          cardTextButton("Copy", [this] { m_model.copy(); }),
                          cardTextButton("Save", [this] { m_model.save(); }),
                      }))
        ->add(cardCaption({}, 0.75)
                  ->centered()
                  ->fixedWidth(failureWidth)
                  ->aligned(Qt::AlignBottom)
                  ->assign(m_failureLabel));
}

void ScreenshotPreviewPanel::refresh() {
    setUploading(m_model.isUploading());
    setConfirmation(m_model.confirmation());
    m_uploadButton->symbol(m_model.isUploaded() ? "link" : "icloud.and.arrow.up.fill")
        ->help(m_model.isUploaded() ? "Copy link" : "Upload")
        ->shown(!m_model.isUploading());
    // The editor takes the card's place, which would end the upload.
    m_annotateButton->enabled(!m_model.isUploading());

    const auto [title, message] = m_model.failure().value_or(ScreenshotPreviewModel::Failure{});
    m_failureLabel->help(message)->shown(!message.isEmpty())->setText(message);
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
