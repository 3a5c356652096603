#pragma once

#include "platform/Clipboard.h"

#include <memory>

namespace tolva {

/// Holds contents on a clipboard exactly as given, and tells who fetches them.
class ClipboardOwner : public QObject {
    Q_OBJECT

public:
    explicit ClipboardOwner(ClipboardKind kind, QObject* parent = nullptr);
    ~ClipboardOwner() override;

    /// Takes the clipboard over; with no contents, empties it. In effect for every application when it returns.
    void offer(const ClipboardContents& contents);
    /// Whether nobody has put anything else there since.
    bool isOwner() const;
    ClipboardKind kind() const { return m_kind; }

signals:
    /// An application has asked for the data, rather than for the list of formats.
    void fetched(quint32 requestorWindow);

private:
    class Server;

    ClipboardKind m_kind;
    std::unique_ptr<Server> m_server;
};

/// Plain text in all the formats that applications ask for it by.
ClipboardContents textContents(const QString& text);

} // namespace tolva
