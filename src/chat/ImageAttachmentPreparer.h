#pragma once

#include "chat/AttachmentData.h"
#include "core/Result.h"

/// Makes large images small enough to send with every request of a conversation.
namespace tolva::ImageAttachmentPreparer {

inline constexpr int maxPixelSize = 1568;
inline constexpr qsizetype maxByteCount = 1'500'000;
inline constexpr double jpegQuality = 0.88;

/// An image beyond either limit, upright and scaled to fit, provided that this takes fewer bytes. Anything else comes
/// back unchanged, and so does every GIF. Fails for an image beyond the limits that cannot be scaled, as it is damaged
/// or too large to open, and would not be read. Slow: call it off the main thread.
Result<AttachmentData> prepare(AttachmentData item);

} // namespace tolva::ImageAttachmentPreparer
