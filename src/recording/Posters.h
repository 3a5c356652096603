#pragma once

#include <QImage>

#include <optional>

namespace tolva {

/// A recording's first frame as two JPEG files.
struct Posters {
    QByteArray poster;
    QByteArray socialCard; ///< With a play badge.
};

std::optional<Posters> makePosters(const QImage& frame);

} // namespace tolva
