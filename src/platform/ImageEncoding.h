#pragma once

#include "core/Async.h"

#include <QByteArray>
#include <QImage>

#include <optional>

/// Turns images into JPEG, PNG, clipboard contents and thumbnails. The plain functions work on any thread and take
/// long for a large image: call them through `inBackground`.
namespace tolva::ImageEncoding {

/// `compressionFactor` runs from 0 (smallest) to 1 (best). What is transparent becomes white.
std::optional<QByteArray> jpegData(const QImage& image, double compressionFactor);

std::optional<QByteArray> pngData(const QImage& image);
/// From the bytes of an image in any readable format. PNG bytes come back as they are, checked without being decoded.
std::optional<QByteArray> pngData(const QByteArray& imageData);

/// Upright, with the longer side at most `maxPixelSize`; never enlarged.
std::optional<QImage> thumbnail(const QByteArray& imageData, int maxPixelSize);
/// The middle square of the image, upright, at most `pixelSize` on a side; never enlarged. For a preview that fills a
/// square, which a thumbnail of a wide image would leave blurred.
std::optional<QImage> squareThumbnail(const QByteArray& imageData, int pixelSize);

/// Offers the image on the clipboard as PNG, and as TIFF and the other formats on demand. When the bytes are not an
/// image, gives false and leaves the clipboard as it was.
Task<bool> copyToPasteboard(QByteArray imageData, std::stop_token stop);

} // namespace tolva::ImageEncoding
