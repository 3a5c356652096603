#include "screenshots/cards/ScreenshotPreviewModel.h"

#include "core/Logger.h"
#include "platform/Clipboard.h"
#include "platform/ImageEncoding.h"
#include "screenshots/QuickAccessSettings.h"
#include "screenshots/ScreenshotFiles.h"
#include "screenshots/ScreenshotUploader.h"
#include "screenshots/cards/CaptureCard.h"

namespace tolva {
namespace {

const Logger logger{"Screenshot"};

} // namespace

ScreenshotPreviewModel::ScreenshotPreviewModel(Screenshot screenshot, const ScreenshotUploader& uploader)
    : m_screenshot(std::move(screenshot)), m_uploader(uploader) {
    connect(&m_autoClose, &AutoCloseTimer::expired, this, &ScreenshotPreviewModel::autoClose);
    encode(m_tasks.token());
}

void ScreenshotPreviewModel::copy() {
    runCopy(Then::stay, m_tasks.token());
}

void ScreenshotPreviewModel::save() {
    runSave(m_tasks.token());
}

void ScreenshotPreviewModel::upload() {
    runUpload(quickAccessCloseAfterUploading.get() ? Then::close : Then::stay, m_tasks.token());
}

Task<std::optional<ScreenshotPreviewModel::DragContents>> ScreenshotPreviewModel::prepareDrag(std::stop_token stop) {
    const QByteArray png = co_await m_png.wait(stop);
    if (!m_draggedPath || !QFile::exists(*m_draggedPath)) {
        const auto path = co_await inBackground(
            [png, title = m_screenshot.title()] { return ScreenshotFiles::writeForDragging(png, title); }, stop);
        if (!path) {
            fail("Drag failed", path.error());
            co_return std::nullopt;
        }
        m_draggedPath = *path;
    }
    co_return DragContents{*m_draggedPath, png};
}

void ScreenshotPreviewModel::didDrop(bool isReversed) {
    if (quickAccessCloseAfterDragging.get() != isReversed && !m_isUploading)
        emit finished();
}

void ScreenshotPreviewModel::setAttended(bool isAttended) {
    m_isAttended = isAttended;
    publish();
}

Task<> ScreenshotPreviewModel::encode(std::stop_token stop) {
    const auto png =
        co_await inBackground([image = m_screenshot.image] { return ImageEncoding::pngData(image); }, stop);
    if (png)
        m_png.resolve(*png);
    else
        fail("Capture failed", {"The screenshot could not be encoded."});
}

Task<> ScreenshotPreviewModel::runCopy(Then then, std::stop_token stop) {
    const QByteArray png = co_await m_png.wait(stop);
    if (co_await ImageEncoding::copyToPasteboard(png, stop))
        confirm(Confirmation::copied, then, m_confirming.restart());
    else
        fail("Copy failed", {"The screenshot could not be put on the clipboard."});
}

Task<> ScreenshotPreviewModel::runSave(std::stop_token stop) {
    const QByteArray png = co_await m_png.wait(stop);
    const auto path =
        co_await inBackground([png, title = m_screenshot.title()] { return ScreenshotFiles::save(png, title); }, stop);
    if (!path) {
        fail("Save failed", path.error());
        co_return;
    }
    m_savedPath = *path;
    logger.info("Saved " + *path);
    confirm(Confirmation::saved, Then::stay, m_confirming.restart());
}

Task<> ScreenshotPreviewModel::runUpload(Then then, std::stop_token stop) {
    if (m_isUploading)
        co_return;
    if (m_link) {
        copyToClipboard(*m_link);
    } else {
        m_isUploading = true;
        m_failure.reset();
        publish();
        const QByteArray png = co_await m_png.wait(stop);
        const auto link = co_await m_uploader.upload(m_screenshot, png, m_savedPath, stop);
        m_isUploading = false;
        if (!link) {
            fail("Upload failed", link.error());
            co_return;
        }
        m_link = *link;
    }
    confirm(Confirmation::linkCopied, then, m_confirming.restart());
}

Task<> ScreenshotPreviewModel::confirm(Confirmation confirmation, Then then, std::stop_token stop) {
    m_failure.reset();
    m_confirmation = confirmation;
    publish();
    co_await sleepFor(CaptureCard::confirmationDuration, stop);
    if (then == Then::close) {
        emit finished();
    } else {
        m_confirmation = Confirmation::none;
        publish();
    }
}

void ScreenshotPreviewModel::fail(const QString& title, const Error& error) {
    logger.error(title + ": " + error.description());
    m_failure = {title, error.description()};
    publish();
}

void ScreenshotPreviewModel::autoClose() {
    switch (quickAccessAutoCloseAction.get()) {
    case QuickAccessAutoCloseAction::close: emit finished(); break;
    case QuickAccessAutoCloseAction::copyAndClose: runCopy(Then::close, m_tasks.token()); break;
    case QuickAccessAutoCloseAction::uploadAndClose: runUpload(Then::close, m_tasks.token()); break;
    }
}

void ScreenshotPreviewModel::publish() {
    m_autoClose.setPaused(m_isAttended || m_isUploading || m_failure);
    emit changed();
}

} // namespace tolva
