#include "gateway/AccountRecords.h"

#include "core/Dates.h"

namespace tolva {
namespace {

struct Platform {
    const char* wireName;
    const char* deviceName;
    const char* symbolName;
};

constexpr Platform platforms[] = {
    {"macos", "Mac", "laptopcomputer"},
    {"ios", "iPhone", "iphone"},
    {"web", "Browser", "globe"},
};
constexpr Platform unknownPlatform{"", "Unknown device", "questionmark.circle"};

const Platform& platformNamed(const std::optional<QString>& name) {
    const auto* found = std::ranges::find(platforms, name.value_or(QString{}), &Platform::wireName);
    return found == std::end(platforms) ? unknownPlatform : *found;
}

bool hasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

bool readIdentifier(const QJsonObject& json, const char* key, QString& member) {
    return readField(json, key, member) && !member.isEmpty();
}

/// A token travels in a header field, which a line break would end.
bool readToken(const QJsonObject& json, const char* key, QString& member) {
    return readIdentifier(json, key, member) &&
           std::ranges::all_of(member, [](QChar character) { return character > u' ' && character <= u'~'; });
}

} // namespace

QString TolvaAccountProfile::label() const {
    if (hasText(displayName))
        return *displayName;
    return hasText(email) ? *email : "Signed in";
}

QJsonObject TolvaAccountProfile::toJson() const {
    QJsonObject json;
    writeField(json, "userId", userId);
    writeField(json, "email", email);
    writeField(json, "emailVerified", emailVerified);
    writeField(json, "displayName", displayName);
    writeField(json, "avatarUrl", avatarUrl);
    return json;
}

std::optional<TolvaAccountProfile> TolvaAccountProfile::fromJson(const QJsonObject& json) {
    TolvaAccountProfile profile;
    const bool isValid = readIdentifier(json, "userId", profile.userId) && readField(json, "email", profile.email) &&
                         readField(json, "emailVerified", profile.emailVerified) &&
                         readField(json, "displayName", profile.displayName) &&
                         readField(json, "avatarUrl", profile.avatarUrl);
    return isValid ? std::optional{profile} : std::nullopt;
}

// The summary only informs, so a missing count does not undo the sign-in.
std::optional<TolvaMergeSummary> TolvaMergeSummary::fromJson(const QJsonObject& json) {
    return TolvaMergeSummary{.fromUserId = json["fromUserId"].toString(),
                             .recordings = json["recordings"].toInt(),
                             .assets = json["assets"].toInt(),
                             .taskLogs = json["taskLogs"].toInt(),
                             .usageMerged = json["usageMerged"].toBool()};
}

std::optional<TolvaAnonymousIdentity> TolvaAnonymousIdentity::fromJson(const QJsonObject& json) {
    TolvaAnonymousIdentity identity;
    const bool isValid = readToken(json, "token", identity.token) && readIdentifier(json, "userId", identity.userId);
    return isValid ? std::optional{identity} : std::nullopt;
}

std::optional<TolvaSessionResponse> TolvaSessionResponse::fromJson(const QJsonObject& json) {
    TolvaSessionResponse session;
    const bool isValid = readToken(json, "token", session.token) && readField(json, "expiresIn", session.expiresIn) &&
                         readToken(json, "refreshToken", session.refreshToken) &&
                         readField(json, "account", session.account) && readField(json, "merged", session.merged);
    return isValid ? std::optional{session} : std::nullopt;
}

QString TolvaDeviceSession::displayName() const {
    return hasText(deviceName) ? *deviceName : platformNamed(platform).deviceName;
}

QString TolvaDeviceSession::platformSymbolName() const {
    return platformNamed(platform).symbolName;
}

std::optional<TolvaDeviceSession> TolvaDeviceSession::fromJson(const QJsonObject& json) {
    TolvaDeviceSession device{
        .id = {}, .lastUsedAt = Dates::parseIso(json["lastUsedAt"].toString()), .current = json["current"].toBool()};
    const bool isValid = readIdentifier(json, "id", device.id) && readField(json, "platform", device.platform) &&
                         readField(json, "deviceName", device.deviceName);
    return isValid ? std::optional{device} : std::nullopt;
}

} // namespace tolva
