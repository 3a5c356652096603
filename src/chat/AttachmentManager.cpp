#include "chat/AttachmentManager.h"

#include "chat/ImageAttachmentPreparer.h"

#include <QScopeGuard>

namespace tolva {
namespace {

/// The time the chat panel gets to leave the screen.
constexpr auto delayBeforeCapture = 120ms;

/// Deletes a newly stored attachment's file unless it is claimed, which it is not when the wait for it was cancelled.
class UnclaimedFile {
public:
    UnclaimedFile(AttachmentStorage storage, const QUuid& id) : m_storage(std::move(storage)), m_id(id) {}
    ~UnclaimedFile() {
        if (!m_isClaimed)
            m_storage.remove(m_id);
    }
    Q_DISABLE_COPY_MOVE(UnclaimedFile)

    const QUuid& id() const { return m_id; }
    Result<> write(const QByteArray& bytes) const { return m_storage.write(bytes, m_id); }
    void claim() { m_isClaimed = true; }

private:
    AttachmentStorage m_storage;
    QUuid m_id;
    bool m_isClaimed = false;
};

Result<ChatAttachment> prepareAndStore(const AttachmentData& original, const UnclaimedFile& file) {
    const auto item = ImageAttachmentPreparer::prepare(original);
    const auto failure = [&](const QString& reason) {
        const QString name = original.fileName ? "“" + *original.fileName + "”" : "the image";
        return Error{QString{"Couldn't attach %1: %2"}.arg(name, reason)};
    };
    if (!item)
        return failure(item.error().description());
    if (!file.write(item->data))
        return failure("it could not be saved to disk.");
    return ChatAttachment{file.id(), item->mediaType, item->fileName, item->data.size()};
}

} // namespace

AttachmentManager::AttachmentManager(AttachmentStorage storage, HTTPClient& http, RegionCapture captureRegion)
    : m_storage(std::move(storage)), m_http(http), m_captureRegion(std::move(captureRegion)) {}

AttachmentManager::~AttachmentManager() {
    deletePendingFiles();
}

void AttachmentManager::add(AttachmentData item) {
    setPreparing(m_preparing + 1);
    m_preparations->add(std::bind_front(&AttachmentManager::prepare, this, std::move(item)));
}

Task<> AttachmentManager::prepare(AttachmentData item, std::stop_token stop) {
    const auto file = std::make_shared<UnclaimedFile>(m_storage, QUuid::createUuid());
    const auto attachment = co_await inBackground([item, file] { return prepareAndStore(item, *file); }, stop);
    if (attachment) {
        file->claim();
        m_pending.append(*attachment);
    }
    setPreparing(m_preparing - 1);
    throwIfCancelled(stop);
    if (attachment)
        emit attachmentAdded();
    else
        emit failed(attachment.error().description());
}

Completion<bool> AttachmentManager::import(DroppedItems items) {
    const Completion<bool> didLoad;
    loadAndAdd(std::move(items), didLoad, m_tasks.token());
    return didLoad;
}

Task<> AttachmentManager::loadAndAdd(DroppedItems items, Completion<bool> didLoad, std::stop_token stop) {
    // What was discarded on its way was not unreadable: nothing should take its place.
    const auto whenDiscarded = qScopeGuard([&] { didLoad.resolve(true); });
    setPreparing(m_preparing + 1);
    const LoadedItems loaded = co_await DroppedFileLoader::load(std::move(items), m_http, stop);
    for (const AttachmentData& item : loaded.attachments)
        add(item);
    // An item that failed is told of, and its text must not take its place.
    didLoad.resolve(!loaded.attachments.isEmpty() || !loaded.failures.isEmpty());
    throwIfCancelled(stop);
    setPreparing(m_preparing - 1);
    if (const qsizetype others = loaded.failures.size() - 1; others >= 0)
        emit failed(others == 0
                        ? loaded.failures.first()
                        : QString{"%1 %2 more could not be attached either."}.arg(loaded.failures.first()).arg(others));
}

void AttachmentManager::captureScreenshot() {
    if (m_captureRegion && !m_isCapturingScreenshot)
        performScreenshotCapture(m_capture.token());
}

Task<> AttachmentManager::performScreenshotCapture(std::stop_token stop) {
    setCapturingScreenshot(true);
    co_await sleepFor(delayBeforeCapture, stop);
    const auto png = co_await m_captureRegion(stop);
    setCapturingScreenshot(false);
    if (png)
        add({*png, "image/png"});
}

Task<> AttachmentManager::preparation(std::stop_token stop) {
    while (m_preparing > 0)
        if (!co_await nextSignal(this, &AttachmentManager::changed, stop))
            throw Cancelled{};
}

QList<ChatAttachment> AttachmentManager::takePending() {
    QList<ChatAttachment> taken = std::exchange(m_pending, {});
    emit changed();
    return taken;
}

void AttachmentManager::remove(const QUuid& id) {
    const auto found = std::ranges::find(m_pending, id, &ChatAttachment::id);
    if (found == m_pending.end())
        return;
    m_storage.remove(id);
    m_pending.erase(found);
    emit changed();
}

void AttachmentManager::discardAll() {
    m_tasks.cancel();
    m_preparations.emplace();
    deletePendingFiles();
    m_pending.clear();
    setPreparing(0);
}

void AttachmentManager::setPreparing(int count) {
    m_preparing = count;
    emit changed();
}

void AttachmentManager::setCapturingScreenshot(bool isCapturing) {
    m_isCapturingScreenshot = isCapturing;
    emit capturingScreenshotChanged(isCapturing);
}

void AttachmentManager::deletePendingFiles() {
    for (const ChatAttachment& attachment : std::as_const(m_pending))
        m_storage.remove(attachment.id);
}

} // namespace tolva
