#pragma once

#include "support/LoopbackServer.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <atomic>

namespace tolva::test {

/// A web server with an update feed, made by `scripts/release` with a key of its own.
class StandInUpdateFeed {
public:
    StandInUpdateFeed();
    ~StandInUpdateFeed();

    QString url() const { return m_server.baseURL() + "/feed.json"; }
    /// In Base64.
    QByteArray publicKey() const { return m_publicKey; }
    int requestCount() const { return m_requestCount; }

    /// Signs and announces the copy of Tolva in that folder, in place of any earlier one.
    void publish(const QString& folder);
    /// The same for a shell script that does no more than tell this version.
    void publishScript(const QString& version, const QByteArray& firstCommand = {});

    // For tampering with what has been published.
    QString feedPath() const { return m_folder.filePath("site/feed.json"); }
    QString archivePath() const;
    void setField(const QString& name, const QJsonValue& value);
    /// The first entry of the feed.
    QJsonObject release() const;
    /// Puts another entry beside those published.
    void addEntry(const QJsonObject& entry);
    /// Leaves requests for the archive unanswered until it is called with false.
    void holdDownloads(bool holds) { m_holdsDownloads = holds; }

private:
    QTemporaryDir m_folder;
    QByteArray m_publicKey;
    std::atomic<int> m_requestCount = 0;
    std::atomic<bool> m_holdsDownloads = false;
    LoopbackServer m_server;
};

} // namespace tolva::test
