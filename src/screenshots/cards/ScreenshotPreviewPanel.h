#pragma once

#include "screenshots/cards/CaptureCard.h"
#include "screenshots/cards/ScreenshotPreviewModel.h"

namespace tolva {

class Button;

/// The card of one screenshot, which can also be dragged into another application.
class ScreenshotPreviewPanel : public CaptureCard {
    Q_OBJECT

public:
    ScreenshotPreviewPanel(const Screenshot& screenshot, const ScreenshotUploader& uploader);

signals:
    void pinRequested();
    void annotationRequested();
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* makeControls();
    void refresh();
    void refreshNote();
    void setDragging(bool isDragging);
    Task<> dragOut(std::stop_token stop);

    ScreenshotPreviewModel m_model;
    Button* m_copyButton = nullptr;
    Button* m_saveButton = nullptr;
    Button* m_uploadButton = nullptr;
    Button* m_annotateButton = nullptr;
    Surface* m_note = nullptr;
    Label* m_noteLabel = nullptr;
    QString m_failureTitle;
    std::optional<QPoint> m_pressPosition;
    bool m_isDragging = false;
    TaskScope m_tasks;
};

} // namespace tolva
