#include "screenshots/ScreenshotController.h"

#include "core/Logger.h"
#include "platform/SoundCue.h"
#include "screenshots/ScreenshotFiles.h"
#include "screenshots/ScreenshotPinPanel.h"
#include "screenshots/cards/CaptureCardStack.h"
#include "screenshots/cards/ScreenshotPreviewPanel.h"
#include "screenshots/editor/AnnotationEditorWindow.h"

namespace tolva {
namespace {

const Logger logger{"ScreenshotController"};

} // namespace

ScreenshotController::ScreenshotController(ScreenshotCapture& capture, CaptureCardStack& cards,
                                           const ScreenshotUploader& uploader)
    : m_capture(capture), m_cards(cards), m_uploader(uploader) {}

ScreenshotController::~ScreenshotController() = default;

template <class Window, class... Arguments>
Window* ScreenshotController::open(Arguments&&... arguments) {
    auto window = std::make_unique<Window>(std::forward<Arguments>(arguments)...);
    return static_cast<Window*>(m_windows.emplace_back(std::move(window)).get());
}

void ScreenshotController::discard(const QWidget* window) {
    std::erase_if(m_windows, [window](const auto& owned) { return owned.get() == window; });
}

void ScreenshotController::capture(ScreenshotCapture::Mode mode, ScreenshotCapture::Start start) {
    runCapture(mode, start, m_tasks.token());
}

void ScreenshotController::stop() {
    m_tasks.cancel();
    m_windows.clear();
    ScreenshotFiles::removeDragged();
}

Task<> ScreenshotController::runCapture(ScreenshotCapture::Mode mode, ScreenshotCapture::Start start,
                                        std::stop_token stop) {
    const auto image = co_await m_capture.captureImage(mode, start, stop);
    if (!image)
        co_return;
    play(SoundCue::screenshotShutter);
    showCard({*image});
    logger.info(QString("Captured %1 × %2").arg(image->width()).arg(image->height()));
}

void ScreenshotController::showCard(const Screenshot& screenshot) {
    auto* card = open<ScreenshotPreviewPanel>(screenshot, m_uploader);
    const auto dismiss = [this, card] { m_cards.dismiss(*card, [this, card] { discard(card); }); };
    connect(card, &ScreenshotPreviewPanel::closeRequested, this, dismiss);
    connect(card, &ScreenshotPreviewPanel::pinRequested, this, [this, screenshot] { pin(screenshot); });
    connect(card, &ScreenshotPreviewPanel::annotationRequested, this, [this, screenshot, dismiss] {
        dismiss();
        annotate(screenshot);
    });
    m_cards.present(*card);
}

void ScreenshotController::pin(const Screenshot& screenshot) {
    auto* panel = open<ScreenshotPinPanel>(screenshot.image, m_pinCount++);
    connect(panel, &ScreenshotPinPanel::closeRequested, this, [this, panel] {
        panel->fadeOut([this, panel] {
            --m_pinCount;
            discard(panel);
        });
    });
}

void ScreenshotController::annotate(const Screenshot& screenshot) {
    auto* editor = open<AnnotationEditorWindow>(screenshot);
    // Queued, because the editor is still closing when it says so.
    connect(
        editor, &AnnotationEditorWindow::finished, this,
        [this, editor](const Screenshot& result) {
            discard(editor);
            showCard(result);
        },
        Qt::QueuedConnection);
}

} // namespace tolva
