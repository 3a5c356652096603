#include "ChatFixtures.h"
#include "chat/AttachmentManager.h"
#include "chat/ImageAttachmentPreparer.h"
#include "support/LoopbackServer.h"
#include "support/PNGChunks.h"

#include <QDir>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <httplib.h>

#include <sys/stat.h>

namespace tolva::test {
namespace {

using DroppedFileLoader::maxTextFileBytes;
using testing::ElementsAre;

class AttachmentsTest : public testing::Test {
protected:
    /// "<name> <media type>" of what a drop of these addresses delivers.
    QStringList drop(const QList<QUrl>& urls) {
        QMimeData drag;
        drag.setUrls(urls);
        const LoadedItems loaded = await(DroppedFileLoader::load(DroppedFileLoader::dropped(drag), http, {}));
        failures = loaded.failures;
        QStringList delivered;
        for (const AttachmentData& item : loaded.attachments)
            delivered.append(*item.fileName + ' ' + item.mediaType);
        return delivered;
    }

    QUrl file(const QString& name, const QByteArray& bytes = "text") { return writeFile(folder.filePath(name), bytes); }
    QStringList storedFiles() const { return QDir{folder.filePath("Attachments")}.entryList(QDir::Files); }

    QTemporaryDir folder;
    HTTPClient http;
    AttachmentStorage storage{folder.filePath("Attachments")};
    /// Of the last `drop`.
    QStringList failures;
};

TEST(ImageAttachmentPreparerTest, ShrinksLargeImagesUprightAndWithoutMetadata) {
    QBuffer sideways;
    QImageWriter writer{&sideways, "JPEG"};
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    writer.setText("Comment", "taken at home");
    writer.setQuality(95);
    ASSERT_TRUE(writer.write(noise({2000, 1000})));

    const std::tuple<AttachmentData, QString, QSize> cases[]{
        {{sideways.data(), "image/jpeg"}, "image/jpeg", {784, 1568}},
        {{encoded(noise({1000, 800}), "PNG"), "image/png"}, "image/jpeg", {1000, 800}},
        {{encoded(noise({2000, 500}, QImage::Format_ARGB32), "PNG"), "image/png"}, "image/png", {1568, 392}},
    };
    for (const auto& [item, mediaType, size] : cases) {
        const AttachmentData prepared = *ImageAttachmentPreparer::prepare(item);
        EXPECT_EQ(prepared.mediaType, mediaType);
        EXPECT_EQ(QImage::fromData(prepared.data).size(), size);
        EXPECT_FALSE(prepared.data.contains("taken at home"));
    }
}

TEST(ImageAttachmentPreparerTest, LeavesAloneWhatItCannotOrNeedNotShrink) {
    const QByteArray large = encoded(noise({2000, 200}), "PNG");
    for (const AttachmentData& item : {AttachmentData{large, "image/gif"},
                                       {large, "application/pdf"},
                                       {"no image", "image/png"},
                                       {encoded(noise({1568, 100}), "PNG"), "image/png"},
                                       {encoded(noise({2000, 200}), "JPEG", 1), "image/jpeg"}})
        EXPECT_EQ(*ImageAttachmentPreparer::prepare(item), item) << item.mediaType.toStdString();
}

TEST_F(AttachmentsTest, MakesThumbnailsOfImagesOnly) {
    const QUuid photo = QUuid::createUuid(), text = QUuid::createUuid();
    ASSERT_TRUE(storage.write(encoded(noise({400, 300}), "PNG"), photo) && storage.write("text", text));
    EXPECT_FALSE(storage.cachedThumbnail(photo, 112));
    EXPECT_EQ(storage.thumbnail(photo, 111.2).value().size(), QSize(112, 112));
    EXPECT_TRUE(storage.cachedThumbnail(photo, 112));
    EXPECT_FALSE(storage.thumbnail(text, 112));
}

TEST_F(AttachmentsTest, ReadsImagesDocumentsAndText) {
    EXPECT_THAT(drop({file("Report #1 é.PDF"), file("a.webp"), file("a.bmp", encoded(noise({4, 4}), "BMP")),
                      file("a.json"), file("a.swift"), file("a.ts"), file("a.tsx"), file("a.jsx"), file("a.plist"),
                      file("bom.txt", "\xEF\xBB\xBFhi"), file("full.txt", QByteArray(maxTextFileBytes, 'x'))}),
                ElementsAre("Report #1 é.PDF application/pdf", "a.webp image/webp", "a.bmp image/png",
                            "a.json application/json", "a.swift text/plain", "a.ts text/plain", "a.tsx text/plain",
                            "a.jsx text/plain", "a.plist text/plain", "bom.txt text/plain", "full.txt text/plain"));
}

TEST_F(AttachmentsTest, TellsWhatIsTooLargeOrUnreadableAndSkipsWhatCannotBeAttached) {
    ASSERT_EQ(mkfifo(qPrintable(folder.filePath("pipe.txt")), S_IRWXU), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", folder.filePath("endless.pdf")));
    ASSERT_TRUE(Files::makeDirectory(folder.filePath("folder.txt")));
    const QUrl huge = file("huge.pdf");
    ASSERT_TRUE(QFile::resize(huge.path(), DroppedFileLoader::maxFileBytes + 1));
    QUrl elsewhere = file("good.txt");
    elsewhere.setHost("another-computer");

    QList<QUrl> urls{huge,
                     elsewhere,
                     file("long.txt", QByteArray(maxTextFileBytes + 1, 'x')),
                     file("latin.txt", "caf\xE9"),
                     file("a.zip"),
                     file("bare"),
                     file("broken.tiff"),
                     file("empty.png", ""),
                     QUrl{"ftp://localhost/a.txt"},
                     file("good.txt")};
    for (const char* name : {"pipe.txt", "endless.pdf", "folder.txt", "missing.txt"})
        urls.append(QUrl::fromLocalFile(folder.filePath(name)));
    EXPECT_THAT(drop(urls), ElementsAre("good.txt text/plain"));
    EXPECT_THAT(failures, ElementsAre("Couldn't attach “huge.pdf”: it is larger than 128 MiB.",
                                      "Couldn't attach “long.txt”: it is larger than 512 KiB.",
                                      "Couldn't attach “latin.txt”: it is not UTF-8 text.",
                                      "Couldn't attach “broken.tiff”: it is not an image that Tolva can read, or too "
                                      "large to open.",
                                      "Couldn't attach “empty.png”: it is empty.",
                                      "Couldn't attach “pipe.txt”: it could not be read.",
                                      "Couldn't attach “endless.pdf”: it could not be read.",
                                      "Couldn't attach “folder.txt”: it could not be read.",
                                      "Couldn't attach “missing.txt”: it could not be read."));
}

TEST_F(AttachmentsTest, ADropThatCannotBeReadSaysSo) {
    AttachmentManager manager{storage, http};
    QStringList errors;
    QObject::connect(&manager, &AttachmentManager::failed, [&](const QString& message) { errors << message; });
    EXPECT_TRUE(await(manager.import({.urls = {file("scan.tiff", "no image"), file("b.tiff", "")}})));
    EXPECT_THAT(errors, ElementsAre("Couldn't attach “scan.tiff”: it is not an image that Tolva can read, or too large "
                                    "to open. 1 more could not be attached either."));

    // A browser offers the address of a picture beside its pixels, which stand in for it.
    errors.clear();
    const AttachmentData picture{encoded(noise({4, 4}), "PNG"), "image/png"};
    EXPECT_TRUE(await(manager.import({.urls = {QUrl::fromLocalFile(folder.filePath("gone.png"))}, .image = picture})));
    await(manager.preparation({}));
    EXPECT_EQ(manager.pending().size(), 1);
    EXPECT_TRUE(errors.isEmpty());

    // An image too large to be scaled, which the model would refuse, and one that can be.
    errors.clear();
    const QByteArray huge = withClaimedSize(encoded(noise({16, 16}), "PNG"), {40000, 30000});
    const QByteArray large = encoded(noise({2000, 500}, QImage::Format_ARGB32), "PNG");
    EXPECT_TRUE(await(manager.import({.urls = {file("huge.png", huge), file("large.png", large)}})));
    await(manager.preparation({}));
    EXPECT_THAT(errors, ElementsAre("Couldn't attach “huge.png”: it is not an image that Tolva can read, or too large "
                                    "to open."));
    ASSERT_EQ(manager.pending().size(), 2);
    EXPECT_EQ(manager.pending()[1].fileName, "large.png");
    EXPECT_EQ(QImage::fromData(*storage.data(manager.pending()[1].id)).size(), QSize(1568, 392));
    EXPECT_EQ(storedFiles().size(), 2);
}

TEST_F(AttachmentsTest, FetchesWebAddressesWithinTheLimit) {
    LoopbackServer server;
    for (const auto& [path, size] : {std::pair<const char*, qint64>{"/a.pdf", 9}, {"/long.txt", maxTextFileBytes + 1}})
        server.routes().Get(
            path, [size](const auto&, auto& response) { response.set_content(std::string(size, 'x'), "text/plain"); });
    server.start();
    const auto url = [&](const char* path) { return QUrl{server.baseURL() + path}; };
    EXPECT_THAT(drop({url("/long.txt"), url("/missing.png"), url("/a.pdf?v=1")}), ElementsAre("a.pdf application/pdf"));
}

TEST_F(AttachmentsTest, AddsInOrderAndKeepsOnlyTheFilesThatWereSent) {
    QList<ChatAttachment> sent;
    {
        AttachmentManager manager{storage, http};
        manager.add({encoded(noise({2000, 1000}), "PNG"), "image/png", "slow"});
        manager.add({"1", "text/plain", "removed"});
        manager.add({"2", "text/plain", "quick"});
        EXPECT_EQ(manager.preparing(), 3);
        await(manager.preparation({}));
        manager.remove(manager.pending().at(1).id);
        sent = manager.takePending();
        manager.add({"3", "text/plain", "never sent"});
        await(manager.preparation({}));
    }
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].mediaType, "image/jpeg");
    EXPECT_EQ(sent[0].byteCount, QFileInfo{storage.filePath(sent[0].id)}.size());
    EXPECT_EQ(sent[1].fileName, "quick");
    EXPECT_EQ(storedFiles().size(), 2);
}

TEST_F(AttachmentsTest, WhatIsDiscardedOnItsWayNeverArrives) {
    AttachmentManager manager{storage, http};
    manager.add({"1", "text/plain"});
    manager.add({"2", "text/plain"});
    manager.import({.urls = {file("a.txt")}});
    manager.discardAll();
    manager.add({"3", "text/plain", "next"});
    await(manager.preparation({}));
    QThreadPool::globalInstance()->waitForDone();

    EXPECT_TRUE(waitUntil([&] { return storedFiles().size() == 1; }));
    ASSERT_EQ(manager.pending().size(), 1);
    EXPECT_EQ(manager.pending()[0].fileName, "next");
}

TEST_F(AttachmentsTest, AttachesNothingThatCouldNotBeStored) {
    file("Attachments", "in the way");
    AttachmentManager manager{storage, http};
    QString error;
    QObject::connect(&manager, &AttachmentManager::failed, [&](const QString& message) { error = message; });
    manager.add({"1", "text/plain", "notes.txt"});
    await(manager.preparation({}));
    EXPECT_TRUE(manager.pending().isEmpty());
    EXPECT_TRUE(error.contains("notes.txt"));
}

TEST_F(AttachmentsTest, CapturesOneScreenshotAtATime) {
    QList<std::optional<QByteArray>> picks{std::nullopt, "png"};
    const auto pick = [&](std::stop_token stop) {
        return inBackground([png = picks.takeFirst()] { return png; }, stop);
    };
    AttachmentManager manager{storage, http, pick};
    for (const int attached : {0, 1}) {
        manager.captureScreenshot();
        manager.captureScreenshot();
        EXPECT_TRUE(manager.isCapturingScreenshot());
        ASSERT_TRUE(waitUntil([&] { return !manager.isCapturingScreenshot() && manager.preparing() == 0; }));
        EXPECT_EQ(manager.pending().size(), attached);
    }
}

} // namespace
} // namespace tolva::test
