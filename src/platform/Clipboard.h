#pragma once

#include "core/Async.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

namespace tolva {

/// The desktop's two clipboards: the one that Ctrl+C fills, and the one that holds whatever was selected last.
enum class ClipboardKind { clipboard, primary };

/// One representation of what a clipboard holds.
struct ClipboardItem {
    /// What it is asked for by: a MIME type, or a name such as "UTF8_STRING".
    QByteArray format;
    QByteArray data;
    /// How its owner labelled it, kept so that it can be handed on unchanged.
    QByteArray type = format;
    quint8 bitsPerUnit = 8;

    bool operator==(const ClipboardItem&) const = default;
};

using ClipboardContents = QList<ClipboardItem>;

/// Puts plain text on the clipboard, to stay.
void copyToClipboard(const QString& text);
/// Empties the clipboard, unless something other than `text` has been put there.
Task<> clearClipboardIfHolding(QString text, std::stop_token stop);

// Unlike `QClipboard`, none of these reads blocks. They give nothing when the owner refuses or stops answering.

Task<std::optional<QString>> readClipboardText(ClipboardKind kind, std::stop_token stop);
Task<std::optional<QByteArray>> readClipboardData(ClipboardKind kind, QByteArray format, std::stop_token stop);
/// The formats on offer; an empty list for an empty clipboard.
Task<std::optional<QByteArrayList>> readClipboardFormats(ClipboardKind kind, std::stop_token stop);
/// Every format with its data; an empty list for an empty clipboard.
Task<std::optional<ClipboardContents>> snapshotClipboard(ClipboardKind kind, std::stop_token stop);

/// The window that holds the clipboard's contents, for `ownsWindow`; 0 when it is empty.
quint32 clipboardOwnerWindow(ClipboardKind kind);

/// Tells, for as long as it lives, when an application puts something on a clipboard.
class ClipboardMonitor : public QObject {
    Q_OBJECT

public:
    explicit ClipboardMonitor(ClipboardKind kind, QObject* parent = nullptr);
    ~ClipboardMonitor() override;

    /// The number of changes since the monitor was made.
    int changeCount() const { return m_changeCount; }

signals:
    void changed(quint32 ownerWindow);

private:
    quint32 m_window = 0;
    int m_changeCount = 0;
};

} // namespace tolva
