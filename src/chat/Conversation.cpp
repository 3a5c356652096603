#include "chat/Conversation.h"

namespace tolva {

QString ChatAttachment::formattedSize() const {
    constexpr double kilobyte = 1024;
    constexpr double megabyte = kilobyte * kilobyte;
    const auto size = static_cast<double>(byteCount);
    if (size < kilobyte)
        return QString::number(byteCount) + " B";
    if (size < megabyte)
        return QString::number(size / kilobyte, 'f', 0) + " KB";
    return QString::number(size / megabyte, 'f', 1) + " MB";
}

} // namespace tolva
