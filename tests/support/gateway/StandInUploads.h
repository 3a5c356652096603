#pragma once

#include "support/gateway/StandInAccounts.h"

namespace tolva::test {

/// A screenshot or an attachment that the stand-in gateway holds.
struct StoredAsset {
    QString id;
    QString owner;
    /// Serves the file itself.
    QString shareUrl;
    FormPart file;
    /// The form's other fields.
    QMap<QString, QString> fields;
};

/// A recording that the stand-in gateway holds.
struct StoredRecording {
    enum class State { open, finished, failed };

    QString id;
    QString owner;
    /// Its files are served below this: `shareUrl + "/index.m3u8"`.
    QString shareUrl;
    State state = State::open;
    QMap<QString, QByteArray> files = {};
    /// The body of the finishing request.
    QJsonObject summary = {};
};

/// The stand-in gateway's assets and recordings. It serves back what it was given.
class StandInUploads {
public:
    StandInUploads(GatewayRouter& router, StandInAccounts& accounts);

    /// Oldest first.
    QList<StoredAsset> assets() const;
    QList<StoredRecording> recordings() const;

private:
    using RecordingHandler = std::function<GatewayReply(StoredRecording&, const GatewayCall&)>;

    void addAssetRoutes();
    void addRecordingRoutes();
    void routeToRecording(const QString& pattern, GatewayRouter::Access access, RecordingHandler handler);

    GatewayRouter& m_router;
    QList<StoredAsset> m_assets;
    QList<StoredRecording> m_recordings;
};

} // namespace tolva::test
