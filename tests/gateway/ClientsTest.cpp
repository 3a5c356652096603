#include "core/Files.h"
#include "gateway/TolvaAssetClient.h"
#include "gateway/TolvaRecordingClient.h"
#include "gateway/TolvaTranscriptionClient.h"
#include "support/GatewayDevice.h"

#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using testing::StartsWith;
using Kind = GatewayError::Kind;

class ClientsTest : public testing::Test {
protected:
    const QByteArray bytes{"\x89PNG\r\n--\0\xff", 10};
    const AssetUpload screenshot{"screenshot", bytes, "Shot.png", "image/png", 640, 480};

    StandInGateway gateway;
    GatewayDevice device{gateway};
    TolvaAssetClient assets{device.auth};
    TolvaRecordingClient recordings{device.auth};
};

TEST_F(ClientsTest, UploadsAnAssetAndFetchesItBackWithoutTheToken) {
    const auto asset = await(assets.upload(screenshot, {}));
    ASSERT_TRUE(asset);
    const QMap<QString, QString> fields{{"useCase", "screenshot"}, {"width", "640"}, {"height", "480"}};
    EXPECT_EQ(gateway.uploads.assets()[0].fields, fields);

    // The account adopts it.
    EXPECT_EQ(device.signIn()->merged->assets, 1);
    EXPECT_EQ(*await(assets.downloadData(asset->id, {})), bytes);
    EXPECT_EQ(gateway.calls("GET /s/*")[0].bearer(), "");
}

TEST_F(ClientsTest, ANameOrATypeCannotAddToTheForm) {
    ASSERT_TRUE(await(assets.upload({"chat", bytes, "é\"; name=\"x\r\n\r\n\\", "a/b\r\nX: 1"}, {})));
    const FormPart file = gateway.uploads.assets()[0].file;
    EXPECT_EQ(file.fileName, "é%22; name=%22x%0D%0A%0D%0A%5C");
    EXPECT_EQ(file.contentType, "a/b%0D%0AX: 1");
    EXPECT_EQ(file.data, bytes);
}

TEST_F(ClientsTest, AnIdStaysOneSegmentAndOnlyWebAddressesAreFetched) {
    for (const char* id : {"", ".", ".."})
        EXPECT_EQ(await(assets.downloadData(id, {})).error().kind, Kind::decoding) << id;
    EXPECT_EQ(gateway.calls().size(), 1); // The registration.

    EXPECT_EQ(await(assets.downloadData("../auth/sessions?%2e#", {})).error().status, 404);
    EXPECT_EQ(gateway.calls().last().path, "assets/..%2Fauth%2Fsessions%3F%252e%23/url");

    gateway.fail("GET assets/*/url", 200, R"({"url": "file:///etc/passwd"})");
    EXPECT_EQ(await(assets.downloadData("a", {})).error().kind, Kind::decoding);
}

TEST_F(ClientsTest, TellsEachFailureInItsOwnWords) {
    const QByteArray token = await(device.auth.token({}))->token.toUtf8();
    const auto failure = [this] { return await(recordings.mint({}, {})).error().description().toStdString(); };
    const struct {
        int status;
        QByteArray body;
        std::string text;
    } cases[] = {
        {503, "100%1 busy", "Tolva recording error 503: 100%1 busy"},
        {500, "\xff\xfe", "Tolva recording error 500: "},
        {403, "bad token " + token, "Tolva recording error 403: bad token …"},
        {502, QByteArray(9000, 'x'), "Tolva recording error 502: " + std::string(500, 'x')},
        {200, "<html>", "Failed to decode recording response: The answer is not JSON."},
        {200, R"({"id": "1", "shareUrl": "javascript:void"})",
         "Failed to decode recording response: The answer does not have the expected fields."},
    };
    for (const auto& [status, body, text] : cases) {
        gateway.fail("POST recordings", status, body);
        EXPECT_EQ(failure(), text);
    }
    gateway.drop("POST recordings");
    EXPECT_THAT(failure(), StartsWith("Network error: "));
    gateway.goOffline();
    EXPECT_THAT(failure(), StartsWith("Network error: "));
    gateway.goOnline();
    EXPECT_TRUE(await(recordings.mint({}, {})));
    EXPECT_EQ(gateway.uploads.recordings().size(), 1);
}

TEST_F(ClientsTest, ARefusedRegistrationIsNotARefusedUpload) {
    gateway.fail("POST auth/anonymous", 403, "closed");
    const GatewayError error = await(recordings.uploadFile("1", "init.mp4", bytes, {})).error();
    EXPECT_EQ(error.kind, Kind::authentication);
    EXPECT_EQ(error.description(), "Tolva account error 403: closed");
}

TEST_F(ClientsTest, FillsFinishesAndFailsRecordings) {
    const QString id = await(recordings.mint({}, {}))->id;
    EXPECT_TRUE(await(recordings.uploadFile(id, "index.m3u8", "old", {})));
    EXPECT_TRUE(await(recordings.uploadFile(id, "index.m3u8", bytes, {})));
    EXPECT_TRUE(await(recordings.finish(id, 2.5, 3, 5'000'000'000, {})));
    EXPECT_TRUE(await(recordings.fail(await(recordings.mint({}, {}))->id, {})));

    const auto stored = gateway.uploads.recordings();
    EXPECT_EQ(await(device.http.send({.url = stored[0].shareUrl + "/index.m3u8"}, {}))->body, bytes);
    EXPECT_EQ(jsonText(stored[0].summary), R"({"bytes":5000000000,"duration":2.5,"segmentCount":3})");
    EXPECT_EQ(stored[1].state, StoredRecording::State::failed);
}

TEST_F(ClientsTest, OnlyTheGatewaySaysThatItHasNoSuchRecording) {
    EXPECT_TRUE(await(recordings.finish("gone", 1, 1, 1, {})).error().isNotFound());
    const QString id = await(recordings.mint({}, {}))->id;
    gateway.fail("PUT recordings/*/files/*", 404, "<h1>Not Found</h1>"); // A proxy's page.
    EXPECT_FALSE(await(recordings.uploadFile(id, "init.mp4", bytes, {})).error().isNotFound());
}

TEST_F(ClientsTest, Transcribes) {
    TolvaTranscriptionClient client{device.auth};
    const QString path = device.folder.filePath("take.m4a");
    EXPECT_EQ(await(client.transcribe(path, {}, {}, {})).error().kind, Kind::fileUnreadable);

    ASSERT_TRUE(Files::writeAtomically(path, bytes));
    gateway.transcription.setTranscript(" Hello.\n");
    EXPECT_EQ(*await(client.transcribe(path, "", 1.25, {})), "Hello.");
    const auto form = gateway.calls().last().form;
    EXPECT_EQ(form.keys(), (QStringList{"durationSeconds", "file"}));
    EXPECT_EQ(form["durationSeconds"].data, "1.25");
    EXPECT_EQ(form["file"].fileName, "take.m4a");
}

TEST_F(ClientsTest, FetchesAnAvatarFromTheWebOnly) {
    QImage picture{512, 512, QImage::Format_RGB32};
    picture.fill(Qt::red);
    const QString path = device.folder.filePath("me.png");
    ASSERT_TRUE(picture.save(path));
    const auto asset = await(assets.upload({"chat", *Files::read(path), "me.png", "image/png"}, {}));

    const TolvaAccountClient client{device.auth};
    EXPECT_EQ(await(client.avatar(asset->shareUrl, {})).size(), QSize(256, 256));
    EXPECT_TRUE(await(client.avatar("file://" + path, {})).isNull());
}

TEST(EnvironmentTest, UsesACustomAddressOnlyWhenItIsUsable) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://gateway.example/", "https://gateway.example"},
        {" https://gateway.example/base/ ", "https://gateway.example/base"},
        {"file:///tmp", "http://127.0.0.1:14000"},
        {"not an address", "http://127.0.0.1:14000"},
        {"", "http://127.0.0.1:14000"},
    };
    gatewayEnvironment.set(GatewayEnvironment::local);
    for (const auto& [custom, expected] : cases) {
        customGatewayURL.set(custom);
        EXPECT_EQ(TolvaGatewayEnvironment::baseURL().toString(), expected);
    }
    EXPECT_EQ(TolvaWebPanel::baseURL().toString(), "http://127.0.0.1:8787");
}

} // namespace
} // namespace tolva::test
