#pragma once

#include "chat/AttachmentStorage.h"
#include "chat/Conversation.h"
#include "chat/DroppedFileLoader.h"
#include "core/OperationQueue.h"

#include <QObject>

namespace tolva {

/// The attachments that a composer has collected for its next message. Items are prepared and stored off the main
/// thread, one at a time, and join `pending` in the order they were added.
class AttachmentManager : public QObject {
    Q_OBJECT

public:
    /// Lets the user pick a region of the screen, and gives its PNG. Nothing when they cancel.
    using RegionCapture = std::function<Task<std::optional<QByteArray>>(std::stop_token)>;

    AttachmentManager(AttachmentStorage storage, HTTPClient& http, RegionCapture captureRegion = {});
    /// Deletes the files of what was never sent.
    ~AttachmentManager() override;

    const QList<ChatAttachment>& pending() const { return m_pending; }
    /// The number of items that are still on their way to `pending`.
    int preparing() const { return m_preparing; }
    bool isCapturingScreenshot() const { return m_isCapturingScreenshot; }

    void add(AttachmentData item);
    /// Reads and adds what was pasted or dropped. Resolves to false when it held nothing to attach; what could not be
    /// read is told through `failed`.
    Completion<bool> import(DroppedItems items);
    /// Adds a region of the screen, after a moment in which the panel can hide. Ignored while one is being picked.
    void captureScreenshot();

    /// Ends once nothing is `preparing`. `discardAll` ends it too, so cancel a deferred send first.
    Task<> preparation(std::stop_token stop);

    /// Hands the pending attachments, and the care of their files, to a message.
    QList<ChatAttachment> takePending();
    /// Forgets a pending attachment and deletes its file.
    void remove(const QUuid& id);
    /// As `remove` for all, including those still on their way.
    void discardAll();

signals:
    /// `pending` or `preparing` has changed.
    void changed();
    /// Follows the `changed` of each new pending attachment.
    void attachmentAdded();
    /// An item could not be read or stored, and was not attached.
    void failed(const QString& message);
    void capturingScreenshotChanged(bool isCapturing);

private:
    Task<> prepare(AttachmentData item, std::stop_token stop);
    Task<> loadAndAdd(DroppedItems items, Completion<bool> didLoad, std::stop_token stop);
    Task<> performScreenshotCapture(std::stop_token stop);
    void setPreparing(int count);
    void setCapturingScreenshot(bool isCapturing);
    void deletePendingFiles();

    AttachmentStorage m_storage;
    HTTPClient& m_http;
    RegionCapture m_captureRegion;
    QList<ChatAttachment> m_pending;
    int m_preparing = 0;
    bool m_isCapturingScreenshot = false;
    /// Prepares one item at a time, so that they join `pending` in order.
    std::optional<OperationQueue> m_preparations{std::in_place};
    TaskScope m_capture;
    TaskScope m_tasks;
};

} // namespace tolva
