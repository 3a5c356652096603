#include "app/updates/Updater.h"

#include "app/install/RunToEnd.h"
#include "core/AppInfo.h"
#include "core/Logger.h"

#include <QFileInfo>
#include <QSysInfo>

namespace tolva {
namespace {

using Kind = UpdateError::Kind;

const Logger logger{"Updater"};

constexpr qint64 largestFeed = qint64{1} << 20;

HTTPRequest get(const QUrl& url, qint64 maxBodyBytes) {
    return {.url = url, .maxBodyBytes = maxBodyBytes, .mayRedirectToOtherHosts = true};
}

QString refusal(int status) {
    return QString{"The server answered with status %1."}.arg(status);
}

void logFeed(const QList<Release>& releases) {
    QStringList items;
    for (const Release& release : releases)
        items << QString{"%1(%1)"}.arg(release.version);
    logger.info(QString{"Update feed loaded with %1 item(s): %2"}.arg(items.size()).arg(items.join(", ")));
}

Result<> unpack(const Release& release, const QByteArray& archive, const Installation& staged) {
    logger.info("Will extract update: version=" + release.version);
    const QStringList options{"--extract", "--gzip", "--file=-", "--no-same-owner", "--directory", staged.root};
    if (const auto unpacked = runToEnd("tar", options + Installation::files(), archive); !unpacked)
        return unpacked.error();
    logger.info("Did extract update: version=" + release.version);

    const auto version = staged.reportedVersion();
    if (!version)
        return Error{"The new version doesn't start on this system. " + version.error().description()};
    if (*version != release.version)
        return Error{QString{"The update holds version %1 instead of %2."}.arg(*version, release.version)};
    if (auto recorded = staged.recordVersion(release.version); !recorded)
        return recorded;
    logger.info("Will install update: version=" + release.version);
    return {};
}

Result<void, UpdateError> verifyAndReplace(const Release& release, const QByteArray& archive,
                                           const Installation& installation) {
    if (!release.matches(archive))
        return UpdateError{Kind::signature, "The download is not the file that was signed."};
    const auto replaced =
        installation.replace([&](const Installation& staged) { return unpack(release, archive, staged); });
    if (!replaced)
        return UpdateError{Kind::installation, replaced.error().description()};
    return {};
}

} // namespace

Updater::Updater(HTTPClient& http, UpdateSource source, Installation installation)
    : m_http(http), m_source(std::move(source)), m_installation(std::move(installation)) {}

bool Updater::canInstall() const {
    const QFileInfo folder{m_installation.root};
    return m_installation == Installation::perUser() && folder.isWritable() && QFileInfo{folder.path()}.isWritable();
}

Task<Result<std::optional<Release>, UpdateError>> Updater::check(std::stop_token stop) {
    if (feedURL().isEmpty())
        co_return UpdateError{Kind::noFeed,
                              "This copy of Tolva was built without an update feed, so it can't check for updates."};
    const auto response = co_await m_http.send(get(feedURL(), largestFeed), stop);
    if (!response || !response->isSuccess())
        co_return UpdateError{Kind::feed, response ? refusal(response->status) : response.error().description()};
    const auto releases = parseFeed(response->body);
    if (!releases)
        co_return UpdateError{Kind::feed, releases.error().description()};
    logFeed(*releases);

    // An entry that does not verify (signed with another key, or edited) must not hide a signed release beside it.
    QList<Release> signedReleases;
    for (const Release& release : *releases) {
        if (release.isSignedBy(m_source.publicKey))
            signedReleases << release;
        else
            logger.info("Ignoring an update entry that is not signed by Tolva: version=" + release.version);
    }
    const QString version = AppInfo::version(), architecture = QSysInfo::buildCpuArchitecture();
    auto release = newestRelease(signedReleases, version, architecture);
    if (!release && newestRelease(*releases, version, architecture))
        co_return UpdateError{Kind::signature, "The update does not bear Tolva's signature."};
    if (!release)
        logger.info("No update found (already up to date)");
    else
        logger.info(
            QString{"Found valid update: version=%1 build=%1 fileURL=%2 contentLength=%3 minimumSystemVersion=nil"}.arg(
                release->version, release->url.toString(), QString::number(release->length)));
    co_return release;
}

Task<Result<QByteArray, UpdateError>> Updater::download(Release release, Progress progress, std::stop_token stop) {
    const auto failure = [&release](const QString& reason) {
        const UpdateError error{Kind::download, reason};
        logger.error(QString{"Failed to download update: version=%1 %2"}.arg(release.version, error.logText()));
        return error;
    };
    logger.info("Will download update: " + release.url.toString());
    auto stream = co_await m_http.lines(get(release.url, release.length), stop);
    if (!stream || !stream->isSuccess())
        co_return failure(stream ? refusal(stream->status()) : stream.error().description());

    QByteArray archive;
    archive.reserve(release.length);
    while (archive.size() < release.length) {
        const auto chunk = co_await stream->nextChunk(stop);
        if (!chunk || chunk->isEmpty())
            co_return failure(chunk ? "The download is incomplete." : chunk.error().description());
        archive += *chunk;
        progress(archive.size());
    }
    logger.info("Did download update: version=" + release.version);
    co_return archive;
}

Task<Result<void, UpdateError>> Updater::install(Release release, QByteArray archive, std::stop_token stop) {
    return inBackground([=, target = m_installation] { return verifyAndReplace(release, archive, target); }, stop);
}

} // namespace tolva
