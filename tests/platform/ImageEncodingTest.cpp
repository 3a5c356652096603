#include "platform/ImageEncoding.h"
#include "support/PNGChunks.h"
#include "support/TestDesktop.h"
#include "support/Wait.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>
#include <gmock/gmock.h>

namespace tolva {
namespace {

using namespace test;

QImage filled(QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

TEST(ImageEncoding, ThumbnailsAreUprightAndNeverEnlarged) {
    QBuffer tagged;
    QImageWriter tiff(&tagged, "TIFF");
    tiff.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(tiff.write(filled({400, 300}, Qt::red)));

    EXPECT_EQ(ImageEncoding::thumbnail(tagged.data(), 100)->size(), QSize(75, 100));
    EXPECT_EQ(ImageEncoding::thumbnail(tagged.data(), 512)->size(), QSize(300, 400));
    EXPECT_EQ(ImageEncoding::thumbnail(*ImageEncoding::pngData(filled({900, 1}, Qt::red)), 90)->size(), QSize(90, 1));
    EXPECT_FALSE(ImageEncoding::thumbnail("not an image", 100));
}

/// Says that it is 10000 by 8000, and carries only the first few of its pixels.
QByteArray hugePhoto() {
    QByteArray jpeg = *ImageEncoding::jpegData(filled({16, 16}, Qt::red), 0.9);
    const qsizetype frame = jpeg.indexOf("\xFF\xC0"); // Length, precision, height, width.
    qToBigEndian<quint16>(8000, jpeg.data() + frame + 5);
    qToBigEndian<quint16>(10000, jpeg.data() + frame + 7);
    return jpeg;
}

TEST(ImageEncoding, DecodesAPhotoOnlyAsLargeAsItsThumbnailNeedsButWholeWhenAsked) {
    const QByteArray photo = hugePhoto();
    EXPECT_EQ(ImageEncoding::thumbnail(photo, 1568)->size(), QSize(1568, 1254));
    const auto square = ImageEncoding::squareThumbnail(photo, 112);
    EXPECT_EQ(square->size(), QSize(112, 112));
    EXPECT_EQ(ImageEncoding::thumbnail(photo, 10000)->size(), QSize(10000, 8000)) << "whole, it takes 305 MiB";
}

/// A PNG whose header says it is 40000 by 30000, which would take 4.5 GiB decoded, with the pixels of a small one.
QByteArray hugePNG() {
    return withClaimedSize(*ImageEncoding::pngData(filled({16, 16}, Qt::red)), {40000, 30000});
}

TEST(ImageEncoding, ChecksPNGBytesWithoutDecodingThem) {
    QByteArray png = hugePNG();
    QBuffer buffer{&png};
    EXPECT_EQ(QImageReader{&buffer}.size(), QSize(40000, 30000)) << "the header must stay readable";
    EXPECT_EQ(ImageEncoding::pngData(png), png);
    EXPECT_FALSE(ImageEncoding::pngData(png.chopped(12))) << "cut short";
    EXPECT_FALSE(ImageEncoding::pngData(png.first(8) + "not an image"));

    // Each chunk's checksum, of the header, the pixels and the end, guards what it holds.
    const qsizetype pixels = png.indexOf("IDAT") + 4;
    for (const qsizetype at : {qsizetype{16}, pixels, pixels + 1, png.size() - 1}) {
        QByteArray damaged = png;
        damaged[at] = char(~damaged[at]);
        EXPECT_FALSE(ImageEncoding::pngData(damaged)) << "byte " << at;
    }
}

TEST(ImageEncoding, SquareThumbnailsAreTheMiddleAtFullSharpness) {
    QImage wide = filled({300, 100}, Qt::red);
    QPainter{&wide}.fillRect(100, 0, 100, 100, Qt::blue);
    const QByteArray png = *ImageEncoding::pngData(wide);

    const auto small = ImageEncoding::squareThumbnail(png, 50);
    EXPECT_EQ(small->size(), QSize(50, 50));
    EXPECT_EQ(small->pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(small->pixelColor(49, 49), QColor(Qt::blue));
    EXPECT_EQ(ImageEncoding::squareThumbnail(png, 112)->size(), QSize(100, 100));
    EXPECT_FALSE(ImageEncoding::squareThumbnail("not an image", 100));
}

TEST(ImageEncoding, TransparencyBecomesWhiteInAJpeg) {
    const auto jpeg = ImageEncoding::jpegData(filled({8, 8}, Qt::transparent), 0.9);
    EXPECT_EQ(QImage::fromData(*jpeg, "JPEG").pixelColor(4, 4), QColor(Qt::white));
}

TEST(ImageEncoding, CopiesAnImageAsPngAndTiffAndNothingElse) {
    const auto& desktop = TestDesktop::current();
    desktop.setClipboardText("kept");
    EXPECT_FALSE(await(ImageEncoding::copyToPasteboard("not an image", {})));
    EXPECT_EQ(desktop.clipboardText(), "kept");

    EXPECT_TRUE(await(ImageEncoding::copyToPasteboard(*ImageEncoding::jpegData(filled({30, 20}, Qt::red), 1), {})));
    EXPECT_EQ(QImage::fromData(desktop.read(Selection::clipboard, "image/png"), "PNG").size(), QSize(30, 20));
    EXPECT_EQ(QImage::fromData(desktop.read(Selection::clipboard, "image/tiff"), "TIFF").size(), QSize(30, 20));
}

} // namespace
} // namespace tolva
