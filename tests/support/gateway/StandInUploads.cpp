#include "support/gateway/StandInUploads.h"

namespace tolva::test {
namespace {

using Access = GatewayRouter::Access;
using State = StoredRecording::State;

QString publicURL(const GatewayCall& call, const QString& path) {
    return "http://" + call.headers.value("host") + path;
}

template <class Stored>
GatewayReply recordOf(const Stored& stored) {
    return GatewayReply::json({{"id", stored.id}, {"shareUrl", stored.shareUrl}});
}

/// The item that the call names. Only its owner finds it, unless the route is open.
template <class Stored>
Stored* named(QList<Stored>& items, const GatewayCall& call, Access access) {
    const auto found = std::ranges::find(items, call.arguments[0], &Stored::id);
    return found != items.end() && (access == Access::open || found->owner == call.userId) ? &*found : nullptr;
}

template <class Stored>
int handOver(QList<Stored>& items, const QString& from, const QString& to) {
    int count = 0;
    for (Stored& item : items) {
        if (item.owner == from) {
            item.owner = to;
            ++count;
        }
    }
    return count;
}

GatewayReply noSuchRecording() {
    return GatewayReply::error(404, "not_found", "no such recording");
}

QString listItem(const QString& url, const QString& title) {
    return QString{"<li><a href=\"%1\">%2</a>"}.arg(url.toHtmlEscaped(), title.toHtmlEscaped());
}

} // namespace

StandInUploads::StandInUploads(GatewayRouter& router, StandInAccounts& accounts) : m_router(router) {
    addAssetRoutes();
    addRecordingRoutes();
    accounts.addAdopter([this](const QString& from, const QString& to, QJsonObject& summary) {
        summary["assets"] = handOver(m_assets, from, to);
        summary["recordings"] = handOver(m_recordings, from, to);
    });
    router.route("GET /", Access::open, [this](const GatewayCall&) {
        QString page = "<h1>Library</h1><p>Everything uploaded since the stand-in started.<ul>";
        for (const StoredAsset& asset : m_assets)
            page += listItem(asset.shareUrl, asset.file.fileName);
        for (const StoredRecording& recording : m_recordings)
            page += listItem(recording.shareUrl, recording.id);
        return GatewayReply::html(page);
    });
}

QList<StoredAsset> StandInUploads::assets() const {
    const auto locked = m_router.lock();
    return m_assets;
}

QList<StoredRecording> StandInUploads::recordings() const {
    const auto locked = m_router.lock();
    return m_recordings;
}

void StandInUploads::addAssetRoutes() {
    m_router.route("POST assets/upload", Access::identity, [this](const GatewayCall& call) {
        auto form = call.form;
        if (!form.contains("useCase") || !form.contains("file"))
            return GatewayReply{400, "useCase and file are required"};
        const QString id = QString{"asset-%1"}.arg(m_assets.size() + 1);
        StoredAsset asset{id, call.userId, publicURL(call, "/s/" + id), form.take("file"), {}};
        for (const auto& [name, part] : form.asKeyValueRange())
            asset.fields.insert(name, QString::fromUtf8(part.data));
        return recordOf(m_assets.emplaceBack(asset));
    });
    m_router.route("GET assets/*/url", Access::identity, [this](const GatewayCall& call) {
        const auto* asset = named(m_assets, call, Access::identity);
        return asset ? GatewayReply::json({{"url", asset->shareUrl}}) : GatewayReply{404, "no such asset"};
    });
    m_router.route("GET /s/*", Access::open, [this](const GatewayCall& call) {
        const auto* asset = named(m_assets, call, Access::open);
        return asset ? GatewayReply{200, asset->file.data, asset->file.contentType}
                     : GatewayReply{404, "no such asset"};
    });
}

void StandInUploads::addRecordingRoutes() {
    m_router.route("POST recordings", Access::identity, [this](const GatewayCall& call) {
        const QString id = QString{"recording-%1"}.arg(m_recordings.size() + 1);
        return recordOf(m_recordings.emplaceBack(StoredRecording{id, call.userId, publicURL(call, "/r/" + id)}));
    });
    // A failed recording is as good as gone. One that is finished still takes files, and a second finish.
    routeToRecording("PUT recordings/*/files/*", Access::identity, [](auto& recording, const GatewayCall& call) {
        if (recording.state == State::failed)
            return noSuchRecording();
        if (!call.form.contains("file"))
            return GatewayReply{400, "file is required"};
        recording.files.insert(call.arguments[1], call.form["file"].data);
        return GatewayReply::json({});
    });
    routeToRecording("POST recordings/*/finish", Access::identity, [](auto& recording, const GatewayCall& call) {
        if (recording.state == State::failed)
            return noSuchRecording();
        if (!call.json["duration"].isDouble() || !call.json["segmentCount"].isDouble() ||
            !call.json["bytes"].isDouble())
            return GatewayReply{400, "duration, segmentCount and bytes are required"};
        recording.state = State::finished;
        recording.summary = call.json;
        return recordOf(recording);
    });
    routeToRecording("POST recordings/*/fail", Access::identity, [](auto& recording, const GatewayCall&) {
        recording.state = State::failed;
        return GatewayReply::json({});
    });
    routeToRecording("GET /r/*", Access::open, [](auto& recording, const GatewayCall&) {
        QString page = "<h1>" + recording.id + "</h1><p>Give index.m3u8 to a video player.<ul>";
        for (const QString& name : recording.files.keys())
            page += listItem(recording.shareUrl + '/' + name, name);
        return GatewayReply::html(page);
    });
    routeToRecording("GET /r/*/*", Access::open, [](auto& recording, const GatewayCall& call) {
        const QString name = call.arguments[1];
        if (!recording.files.contains(name))
            return GatewayReply{404, "no such file"};
        const auto* type = name.endsWith(".m3u8") ? "application/vnd.apple.mpegurl" : "application/octet-stream";
        return GatewayReply{200, recording.files.value(name), type};
    });
}

void StandInUploads::routeToRecording(const QString& pattern, Access access, RecordingHandler handler) {
    m_router.route(pattern, access, [this, access, handler = std::move(handler)](const GatewayCall& call) {
        auto* recording = named(m_recordings, call, access);
        return recording ? handler(*recording, call) : noSuchRecording();
    });
}

} // namespace tolva::test
