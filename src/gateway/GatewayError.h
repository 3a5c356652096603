#pragma once

#include "core/Result.h"

namespace tolva {

/// Why a request to the gateway failed, with the sentence for the user.
struct GatewayError {
    enum class Kind {
        /// The gateway answered with a `status` outside 200 to 299.
        httpError,
        decoding,
        transport,
        /// The account's token can no longer be renewed, and the local sign-in is gone.
        notSignedIn,
        /// There is no token for another reason, so the request was not sent.
        authentication,
        fileUnreadable,
    };

    Kind kind;
    QString message;
    int status = 0;
    /// The `error` of the gateway's own error answer. Empty for any other answer, such as the page of a proxy in
    /// front of the gateway, which says nothing about the request.
    QString code = {};

    QString description() const { return message; }
    /// The gateway does not accept the token.
    bool isUnauthorized() const { return status == 401; }
    /// The gateway would say the same again: a status from 400 to 499 other than 408 and 429.
    bool isRefusal() const;
    /// The gateway itself says that it has no such thing, or no longer.
    bool isNotFound() const { return kind == Kind::httpError && status == 404 && code == "not_found"; }
};

template <class T = void>
using GatewayResult = Result<T, GatewayError>;

/// The `error` of the gateway's own error answer, `{"error": "<code>", "message": "<text>"}`; empty for any other body.
QString gatewayErrorCode(const QByteArray& body);

/// The words in which one client tells its failures.
struct ErrorWording {
    /// With %1 for the status and %2 for the body: "Tolva recording error %1: %2".
    const char* httpErrorFormat;
    /// What could not be decoded: "recording response".
    const char* responseName;

    /// `code` is the gateway's own name for the failure, if the answer is its error answer.
    GatewayError httpError(int status, const QString& body, const QString& code = {}) const;
    GatewayError decoding(const QString& reason) const;
    static GatewayError transport(const Error& underlying);
};

} // namespace tolva
