#pragma once

#include "app/install/Installation.h"
#include "app/updates/Release.h"
#include "app/updates/UpdateError.h"
#include "app/updates/UpdateSource.h"
#include "core/HTTPClient.h"

namespace tolva {

/// The steps of an update, without any window: find, download, install.
class Updater {
public:
    using Progress = std::function<void(qint64 receivedBytes)>;

    Updater(HTTPClient& http, UpdateSource source, Installation installation);

    const QUrl& feedURL() const { return m_source.feedURL; }
    const Installation& installation() const { return m_installation; }

    /// Only the per-user installation can: any other folder is a package manager's, a build's or the user's own.
    bool canInstall() const;

    /// The newest release that bears Tolva's signature. None when this version is the newest; a signature error when
    /// only entries that do not bear it are newer.
    Task<Result<std::optional<Release>, UpdateError>> check(std::stop_token stop);
    Task<Result<QByteArray, UpdateError>> download(Release release, Progress progress, std::stop_token stop);
    /// Replaces the installation, if the archive is the release's and the program in it starts.
    Task<Result<void, UpdateError>> install(Release release, QByteArray archive, std::stop_token stop);

private:
    HTTPClient& m_http;
    UpdateSource m_source;
    Installation m_installation;
};

} // namespace tolva
