#pragma once

#include "core/Result.h"

#include <QJsonObject>
#include <QList>
#include <QUrl>

namespace tolva {

/// One entry of the update feed: a version of Tolva, and the archive that holds it.
struct Release {
    /// Numbers joined by dots.
    QString version;
    QString architecture;
    QUrl url;
    qint64 length = 0;
    /// Of the archive, in lower-case hexadecimal.
    QString sha256;
    QByteArray signature;

    static std::optional<Release> fromJson(const QJsonObject& json);

    /// The signature covers the version along with the archive, so an old release cannot pass for a new one.
    bool isSignedBy(const QByteArray& publicKey) const;
    /// Whether these bytes are the archive.
    bool matches(const QByteArray& archive) const;
};

Result<QList<Release>> parseFeed(const QByteArray& text);

/// The newest release for this architecture, if it is newer than `version`.
std::optional<Release> newestRelease(const QList<Release>& releases, const QString& version,
                                     const QString& architecture);

} // namespace tolva
