#pragma once

#include "chat/AttachmentData.h"
#include "core/HTTPClient.h"

class QDropEvent;
class QMimeData;

namespace tolva {

/// What a paste or a drop offers that might be attached, before any file has been read.
struct DroppedItems {
    /// Only those whose name promises an image, a PDF or text.
    QList<QUrl> urls{};
    /// Taken when none of the `urls` gives anything.
    std::optional<AttachmentData> image{};

    bool isEmpty() const { return urls.isEmpty() && !image; }
};

/// What came of reading `DroppedItems`.
struct LoadedItems {
    QList<AttachmentData> attachments;
    /// A sentence for the user about each item that was read for an attachment and gave none.
    QStringList failures;
};

/// Decides which pasted and dropped things become attachments, and reads them.
namespace DroppedFileLoader {

inline constexpr qint64 maxTextFileBytes = 512 << 10;
/// Far beyond what the model accepts; it only keeps a stray file from exhausting the memory.
inline constexpr qint64 maxFileBytes = 128 << 20;

/// The copied files and the image on the clipboard.
Task<DroppedItems> pasted(std::stop_token stop);
/// The files, web addresses and image of a drop.
DroppedItems dropped(const QMimeData& drag);
/// Whether `dropped` would find anything. Reads no file and no image.
bool canImport(const QMimeData& drag);

/// A file manager deletes the original after a drop that was accepted as a move.
void acceptAsCopy(QDropEvent& event);

/// Reads the items in order, without blocking. Those that are unreadable, too large or not what their name promised
/// give a failure in place of an attachment.
Task<LoadedItems> load(DroppedItems items, HTTPClient& http, std::stop_token stop);

} // namespace DroppedFileLoader
} // namespace tolva
