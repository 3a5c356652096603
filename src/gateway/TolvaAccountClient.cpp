#include "gateway/TolvaAccountClient.h"

#include <list>

namespace tolva {
namespace {

/// Larger than any view shows it, on any display.
constexpr QSize largestAvatar{256, 256};

struct SessionList {
    QList<TolvaDeviceSession> sessions;

    static std::optional<SessionList> fromJson(const QJsonObject& json) {
        SessionList list;
        return readField(json, "sessions", list.sessions) ? std::optional{list} : std::nullopt;
    }
};

QImage decodeAvatar(const QByteArray& bytes) {
    const QImage image = QImage::fromData(bytes);
    if (image.size().boundedTo(largestAvatar) == image.size())
        return image;
    return image.scaled(largestAvatar, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

Task<GatewayResult<QList<TolvaDeviceSession>>> TolvaAccountClient::sessions(std::stop_token stop) const {
    const auto answer = co_await m_gateway.fetch<SessionList>({.path = {"auth", "sessions"}}, stop);
    if (!answer)
        co_return GatewayError{answer.error()};
    // A list's sort keeps the order of equals.
    std::list sorted(answer->sessions.begin(), answer->sessions.end());
    sorted.sort([](const auto& left, const auto& right) { return left.lastUsedAt > right.lastUsedAt; });
    co_return QList<TolvaDeviceSession>(sorted.begin(), sorted.end());
}

Task<GatewayResult<>> TolvaAccountClient::revokeSession(QString id, std::stop_token stop) const {
    return m_gateway.perform({.method = "DELETE", .path = {"auth", "sessions", id}}, stop);
}

Task<QImage> TolvaAccountClient::avatar(QString address, std::stop_token stop) const {
    const auto bytes = co_await m_gateway.download(QUrl{address}, stop);
    if (!bytes)
        co_return QImage{};
    co_return co_await inBackground([bytes = *bytes] { return decodeAvatar(bytes); }, stop);
}

} // namespace tolva
