#pragma once

#include "core/Async.h"
#include "screenshots/selector/RecordingRegion.h"

#include <QWindow>

namespace tolva {

class CameraBubbleView;

/// The live picture of the camera in a round window that the user can drag.
class CameraBubblePanel : public QObject {
    Q_OBJECT

public:
    CameraBubblePanel();
    ~CameraBubblePanel() override;

    bool isShown() const { return m_view != nullptr; }
    /// The bubble's window, while it is shown.
    std::optional<WId> windowNumber() const;

    /// Opens the camera, and then shows the bubble inside the region.
    void show(const RecordingRegion& region);
    /// Also gives up a camera that is still opening.
    void hide();
    /// As the display does on the desktop.
    void moveBy(const QPoint& offset);

signals:
    void shownChanged();

private:
    Task<> open(RecordingRegion region, std::stop_token stop);

    std::unique_ptr<CameraBubbleView> m_view;
    TaskScope m_opening;
};

} // namespace tolva
