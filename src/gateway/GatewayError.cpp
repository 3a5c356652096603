#include "gateway/GatewayError.h"

#include "core/Json.h"

namespace tolva {

QString gatewayErrorCode(const QByteArray& body) {
    const auto json = parseJson(body);
    return json && json->isObject() ? json->toObject().value("error").toString() : QString{};
}

GatewayError ErrorWording::httpError(int status, const QString& body, const QString& code) const {
    return {GatewayError::Kind::httpError, QString{httpErrorFormat}.arg(QString::number(status), body), status, code};
}

GatewayError ErrorWording::decoding(const QString& reason) const {
    return {GatewayError::Kind::decoding, QString{"Failed to decode %1: %2"}.arg(responseName, reason)};
}

GatewayError ErrorWording::transport(const Error& underlying) {
    return {GatewayError::Kind::transport, "Network error: " + underlying.description()};
}

bool GatewayError::isRefusal() const {
    constexpr int requestTimeout = 408, tooManyRequests = 429;
    return kind == Kind::httpError && status / 100 == 4 && status != requestTimeout && status != tooManyRequests;
}

} // namespace tolva
