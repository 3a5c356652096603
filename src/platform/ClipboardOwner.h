#pragma once

#include "platform/Clipboard.h"

#include <QSet>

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
    /// Before the process ends, so that what it holds outlives it. Where a clipboard manager owns CLIPBOARD_MANAGER,
    /// hands it the contents, as toolkits do at exit. Where there is none, or it refuses, gives each of `watchers`
    /// that is still there a moment to fetch them: a manager that only polls, and saw what was there before, would
    /// put that back once they are gone. Either way, lets the transfers in chunks under way end.
    /// Blocks for at most a few seconds; needs no event loop.
    void handOver(const QSet<quint32>& watchers);
    ClipboardKind kind() const { return m_kind; }

signals:
    /// An application has fetched the data, rather than the list of formats; in chunks, once it has the last one.
    void fetched(quint32 requestorWindow);

private:
    class Server;

    ClipboardKind m_kind;
    std::unique_ptr<Server> m_server;
};

/// Plain text in all the formats that applications ask for it by.
ClipboardContents textContents(const QString& text);

} // namespace tolva
