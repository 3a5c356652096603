#pragma once

#include "recording/RecordingPreviewModel.h"
#include "screenshots/cards/CaptureCard.h"

namespace tolva {

/// The card of a stopped take.
class RecordingPreviewPanel : public CaptureCard {
    Q_OBJECT

public:
    explicit RecordingPreviewPanel(std::unique_ptr<RecordingPreviewModel> model);

    RecordingPreviewModel& model() { return *m_model; }

signals:
    void closeRequested();

private:
    void refresh();
    QWidget* makeInformation() const;
    QWidget* makeControls();

    std::unique_ptr<RecordingPreviewModel> m_model;
};

} // namespace tolva
