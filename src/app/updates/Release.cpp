#include "app/updates/Release.h"

#include "app/install/Installation.h"
#include "core/HTTPClient.h"
#include "core/Json.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <sodium.h>

namespace tolva {
namespace {

/// An archive is held in memory until it has been verified.
constexpr qint64 largestArchive = qint64{512} << 20;

const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

std::optional<Release> Release::fromJson(const QJsonObject& json) {
    static const QRegularExpression versionForm{R"(\A[0-9]{1,9}(\.[0-9]{1,9}){0,3}\z)"};
    Release release;
    QString url, signature;
    if (!readField(json, "version", release.version) || !readField(json, "architecture", release.architecture) ||
        !readField(json, "url", url) || !readField(json, "length", release.length) ||
        !readField(json, "sha256", release.sha256) || !readField(json, "signature", signature))
        return std::nullopt;
    release.url = QUrl{url};
    release.signature = QByteArray::fromBase64(signature.toLatin1());
    const bool isSound = versionForm.match(release.version).hasMatch() && isWebURL(release.url) && release.length > 0 &&
                         release.length <= largestArchive;
    return isSound ? std::optional{release} : std::nullopt;
}

bool Release::isSignedBy(const QByteArray& publicKey) const {
    if (signature.size() != crypto_sign_ed25519_BYTES || publicKey.size() != crypto_sign_ed25519_PUBLICKEYBYTES ||
        sodium_init() < 0)
        return false;
    const QByteArray message =
        QStringList{"Tolva", version, architecture, QString::number(length), sha256}.join(' ').toUtf8();
    return crypto_sign_ed25519_verify_detached(bytes(signature), bytes(message), message.size(), bytes(publicKey)) == 0;
}

bool Release::matches(const QByteArray& archive) const {
    return QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() == sha256.toLatin1();
}

Result<QList<Release>> parseFeed(const QByteArray& text) {
    const auto json = parseJson(text);
    QList<Release> releases;
    if (!json || !readField(json->toObject(), "releases", releases))
        return Error{"The update feed is malformed."};
    return releases;
}

std::optional<Release> newestRelease(const QList<Release>& releases, const QString& version,
                                     const QString& architecture) {
    std::optional<Release> newest;
    for (const Release& release : releases) {
        if (release.architecture == architecture && isNewerVersion(release.version, newest ? newest->version : version))
            newest = release;
    }
    return newest;
}

} // namespace tolva
