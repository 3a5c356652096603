#pragma once

#include "screenshots/ScreenshotCapture.h"
#include "screenshots/ScreenshotUploader.h"

#include <QObject>

#include <memory>
#include <vector>

namespace tolva {

/// Takes screenshots and owns what they then appear in: cards, pins and editors.
class ScreenshotController : public QObject {
public:
    ScreenshotController(ScreenshotCapture& capture, CaptureCardStack& cards, const ScreenshotUploader& uploader);
    ~ScreenshotController() override;

    /// Returns at once. The screenshot, unless the user gives up, arrives on a card.
    void capture(ScreenshotCapture::Mode mode, ScreenshotCapture::Start start = ScreenshotCapture::Start::afterRepaint);

    /// Ends a capture that is under way, closes every window and removes the files that were made for dragging.
    void stop();

private:
    Task<> runCapture(ScreenshotCapture::Mode mode, ScreenshotCapture::Start start, std::stop_token stop);
    void showCard(const Screenshot& screenshot);
    void pin(const Screenshot& screenshot);
    void annotate(const Screenshot& screenshot);

    template <class Window, class... Arguments>
    Window* open(Arguments&&... arguments);
    void discard(const QWidget* window);

    ScreenshotCapture& m_capture;
    CaptureCardStack& m_cards;
    ScreenshotUploader m_uploader;
    std::vector<std::unique_ptr<QWidget>> m_windows;
    int m_pinCount = 0;
    TaskScope m_tasks;
};

} // namespace tolva
