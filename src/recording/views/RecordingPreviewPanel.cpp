#include "recording/views/RecordingPreviewPanel.h"

#include "recording/RecordingTexts.h"
#include "screenshots/cards/CardControls.h"
#include "ui/Kit.h"

namespace tolva {

namespace {

using Status = RecordingPreviewModel::Status;

constexpr Fill scrim{Color::black.opacity(0.05), Color::black.opacity(0.55)};
constexpr int messageWidth = 176;

QWidget* playBadge() {
    return box(icon("play.fill", 12, Color::white))
        ->fill(Color::black.opacity(0.42), capsuleRadius)
        ->border(Color::white.opacity(0.35))
        ->frame(36, 36);
}

QWidget* mainActions(RecordingPreviewModel* model) {
    if (model->status() == Status::ready) {
        return vstack(10, {cardTextButton("Copy link", [model] { model->copyLink(); }),
                           cardTextButton("Open", [model] { model->open(); })});
    }
    const QString message = model->failureMessage();
    return vstack(8, {cardTextButton("Try again", [model] { model->retry(); }),
                      cardCaption(message, 0.75)->centered()->fixedWidth(messageWidth)->help(message)})
        ->alignment(Qt::AlignCenter);
}

} // namespace

RecordingPreviewPanel::RecordingPreviewPanel(std::unique_ptr<RecordingPreviewModel> model)
    : CaptureCard("Recording preview", scrim), m_model(std::move(model)) {
    follow(m_model.get(), &RecordingPreviewModel::changed, this, [this] { refresh(); });
    connect(m_model.get(), &RecordingPreviewModel::finished, this, &RecordingPreviewPanel::closeRequested);
}

void RecordingPreviewPanel::refresh() {
    const bool isUploading = m_model->status() == Status::uploading;
    setPicture(m_model->recording().poster);
    setInformation(makeInformation());
    setUploading(isUploading);
    setControls(isUploading ? nullptr : makeControls());
    setConfirmation(m_model->didCopyLink() ? linkCopiedText : "");
}

QWidget* RecordingPreviewPanel::makeInformation() const {
    const auto& recording = m_model->recording();
    QWidget* figures = hstack(6, {cardPill(RecordingTexts::formatDuration(recording.duration)),
                                  cardPill(RecordingTexts::formatSize(recording.stats.bytesWritten))});
    if (m_model->status() == Status::failed)
        return cardCorners(nullptr, cardPill("Upload failed", "exclamationmark.triangle.fill"), figures, nullptr);
    if (m_model->status() == Status::ready && !m_model->didCopyLink())
        return cardCorners(nullptr, cardPill(linkCopiedText, "checkmark"), figures, nullptr, playBadge());
    return cardCorners(nullptr, nullptr, figures, nullptr);
}

QWidget* RecordingPreviewPanel::makeControls() {
    Button* close = cardCircleButton("xmark", "Close", [this] { emit closeRequested(); });
    Button* remove = cardCircleButton("trash.fill", "Delete Recording", [this] { m_model->deleteRecording(); });
    Button* reveal = cardCircleButton("folder.fill", "Reveal in File Manager", [this] { m_model->reveal(); });
    Label* detail = cardCaption(m_model->detailText(), 0.7)->lineLimit(1);
    QWidget* revealAboveDetail = box(reveal)->padding({0, 0, 0, detail->sizeHint().height()});
    return cardCorners(close, remove, detail, revealAboveDetail, mainActions(m_model.get()));
}

} // namespace tolva
