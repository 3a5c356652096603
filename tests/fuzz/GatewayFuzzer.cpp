// The input is an object of the gateway's answers, each under its route ("POST auth/token"). An installation signs in,
// renews its token, lists its devices, shares a screenshot and a recording, transcribes and signs out; each answer
// given comes once, with status 200, in place of the stand-in gateway's own.

#include "fuzz/support/Fuzzing.h"
#include "gateway/TolvaAssetClient.h"
#include "gateway/TolvaRecordingClient.h"
#include "gateway/TolvaSharePreferencesClient.h"
#include "gateway/TolvaTranscriptionClient.h"
#include "support/GatewayDevice.h"

namespace tolva::test {
namespace {

constexpr std::array routes{
    "POST auth/anonymous",      "POST auth/token",    "POST auth/refresh",
    "GET auth/sessions",        "POST assets/upload", "POST recordings",
    "POST recordings/*/finish", "POST ai/transcribe", "GET share-preferences",
};

/// It goes into a header field or onto the clipboard as it is.
bool isOneLine(const QString& text) {
    return std::ranges::none_of(text, [](QChar character) { return character < u' ' || character == u'\x7f'; });
}

void checkShared(const GatewayResult<SharedFile>& file) {
    check(!file || (!file->id.isEmpty() && isOneLine(file->shareUrl)), "a share link is one line");
}

} // namespace

void fuzz(const QByteArray& input) {
    auto& gateway = reused<StandInGateway>();
    gateway.heal();
    const QJsonObject answers = QJsonDocument::fromJson(input).object();
    for (const char* route : routes) {
        if (const QJsonValue answer = answers[route]; !answer.isUndefined())
            gateway.fail(route, 200, answer.isString() ? answer.toString().toUtf8() : jsonText(answer));
    }

    GatewayDevice device{gateway};
    device.signIn();
    if (const auto bearer = await(device.auth.token({})))
        check(isOneLine(bearer->token), "a token is one line");

    checkShared(await(TolvaAssetClient{device.auth}.upload(
        {.useCase = "screenshot", .data = "png", .fileName = "shot.png", .contentType = "image/png"}, {})));
    TolvaRecordingClient recordings{device.auth};
    if (const auto recording = await(recordings.mint({}, {}))) {
        checkShared(recording);
        checkShared(await(recordings.finish(recording->id, 1, 1, 1, {})));
    }
    const QString audio = device.folder.filePath("dictation.m4a");
    plant(audio, "m4a");
    std::ignore = await(TolvaTranscriptionClient{device.auth}.transcribe(audio, "en", 1, {}));
    std::ignore = await(TolvaSharePreferencesClient{device.auth}.fetch({}));

    TolvaAuthStore relaunched{{device.http, device.defaults}, device.secrets};
    check(await(relaunched.currentProfile({})) == device.account.identity(), "the next launch has the same account");
    check(await(relaunched.currentUserId({})) == await(device.auth.currentUserId({})), "the next launch is the same");
    device.signOut();
    check(!device.secrets.items.contains("tolva_account_refresh_token"), "signing out forgets the account");
}

} // namespace tolva::test
