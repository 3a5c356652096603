#pragma once

#include "core/Json.h"

#include <QDateTime>

namespace tolva {

/// The signed-in user.
struct TolvaAccountProfile {
    QString userId;
    std::optional<QString> email = {};
    std::optional<bool> emailVerified = {};
    std::optional<QString> displayName = {};
    std::optional<QString> avatarUrl = {};

    /// The name, else the email address, else "Signed in".
    QString label() const;

    QJsonObject toJson() const;
    static std::optional<TolvaAccountProfile> fromJson(const QJsonObject& json);
    bool operator==(const TolvaAccountProfile&) const = default;
};

/// The signed-in account; none while the installation is anonymous.
using TolvaIdentityState = std::optional<TolvaAccountProfile>;

/// What the account adopted from the anonymous identity at sign-in.
struct TolvaMergeSummary {
    QString fromUserId;
    int recordings = 0;
    int assets = 0;
    int taskLogs = 0;
    bool usageMerged = false;

    bool hasCaptures() const { return recordings > 0 || assets > 0; }

    static std::optional<TolvaMergeSummary> fromJson(const QJsonObject& json);
};

/// The identity that an installation has until someone signs in.
struct TolvaAnonymousIdentity {
    QString token;
    QString userId;

    static std::optional<TolvaAnonymousIdentity> fromJson(const QJsonObject& json);
};

/// The answer to a sign-in or a renewal.
struct TolvaSessionResponse {
    QString token;
    /// In seconds.
    int expiresIn = 0;
    QString refreshToken;
    TolvaAccountProfile account;
    std::optional<TolvaMergeSummary> merged;

    static std::optional<TolvaSessionResponse> fromJson(const QJsonObject& json);
};

/// One device on which the account is signed in.
struct TolvaDeviceSession {
    QString id;
    std::optional<QString> platform = {};
    std::optional<QString> deviceName = {};
    std::optional<QDateTime> lastUsedAt = {};
    /// Whether it is this installation's.
    bool current = false;

    QString displayName() const;
    QString platformSymbolName() const;

    static std::optional<TolvaDeviceSession> fromJson(const QJsonObject& json);
};

} // namespace tolva
