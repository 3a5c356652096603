#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tolva {

/// A file or an image on its way to becoming an attachment.
struct AttachmentData {
    QByteArray data;
    QString mediaType;
    std::optional<QString> fileName{};

    bool operator==(const AttachmentData&) const = default;
};

} // namespace tolva
