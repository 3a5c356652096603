#pragma once

#include "core/Async.h"
#include "core/Result.h"
#include "screenshots/Screenshot.h"
#include "screenshots/cards/AutoCloseTimer.h"

namespace tolva {

class ScreenshotUploader;

/// What one screenshot's card does and shows.
class ScreenshotPreviewModel : public QObject {
    Q_OBJECT

public:
    /// What has just been done, for a moment.
    enum class Confirmation { none, copied, saved, linkCopied };

    struct Failure {
        QString title;
        QString message;
    };

    /// Starts to encode the screenshot in the background. The actions wait for that.
    ScreenshotPreviewModel(Screenshot screenshot, const ScreenshotUploader& uploader);

    const Screenshot& screenshot() const { return m_screenshot; }
    bool isUploading() const { return m_isUploading; }
    bool isUploaded() const { return m_link.has_value(); }
    const std::optional<QString>& savedPath() const { return m_savedPath; }
    Confirmation confirmation() const { return m_confirmation; }
    /// Stays, and keeps the card from closing by itself, until an action succeeds or the upload is tried again.
    const std::optional<Failure>& failure() const { return m_failure; }

    void copy();
    void save();
    /// Uploads once; after that it copies the link again.
    void upload();

    struct DragContents {
        QString path;
        QByteArray png;
    };
    /// Nothing after a failure, which the card then shows.
    Task<std::optional<DragContents>> prepareDrag(std::stop_token stop);
    /// `isReversed` asks for the opposite of what the settings say about closing.
    void didDrop(bool isReversed);

    /// The pointer is on the card, or is dragging it.
    void setAttended(bool isAttended);

signals:
    void changed();
    /// The card should go.
    void finished();

private:
    enum class Then { stay, close };

    Task<> encode(std::stop_token stop);
    Task<> runCopy(Then then, std::stop_token stop);
    Task<> runSave(std::stop_token stop);
    Task<> runUpload(Then then, std::stop_token stop);
    Task<> confirm(Confirmation confirmation, Then then, std::stop_token stop);
    void fail(const QString& title, const Error& error);
    void autoClose();
    void publish();

    Screenshot m_screenshot;
    const ScreenshotUploader& m_uploader;
    Completion<QByteArray> m_png;
    std::optional<QString> m_savedPath;
    std::optional<QString> m_draggedPath;
    std::optional<QString> m_link;
    std::optional<Failure> m_failure;
    Confirmation m_confirmation = Confirmation::none;
    bool m_isUploading = false;
    bool m_isAttended = false;
    AutoCloseTimer m_autoClose;
    TaskScope m_confirming;
    TaskScope m_tasks;
};

} // namespace tolva
