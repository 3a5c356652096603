#pragma once

#include "core/Setting.h"

#include <QRect>

#include <optional>

namespace tolva {

/// Top centre, which other clients know as the notch; against the left edge; against the right edge.
enum class TolvaBarPosition { notch, topLeading, topTrailing };
constexpr auto rawValues(TolvaBarPosition) {
    return std::array{"notch", "topLeading", "topTrailing"};
}

inline const Setting<TolvaBarPosition> tolvaBarPosition{"tolvaBarPosition", TolvaBarPosition::notch};
inline const Setting<QString> tolvaBarHandle{"tolvaBarHandle"};

constexpr Qt::Orientation axisOf(TolvaBarPosition position) {
    return position == TolvaBarPosition::notch ? Qt::Horizontal : Qt::Vertical;
}

/// The position within a sentence.
constexpr const char* describePlace(TolvaBarPosition position) {
    return std::array{"at the top", "against the left edge", "against the right edge"}[std::size_t(position)];
}

/// Where the user put the bar, in terms that hold for every display.
struct TolvaBarSpot {
    static TolvaBarSpot stored();
    void store() const;

    /// The spot for a handle whose centre was dropped at this point: the thirds of the screen decide the position.
    static TolvaBarSpot droppedAt(QPointF center, const QRect& screenFrame);

    bool operator==(const TolvaBarSpot&) const = default;

    TolvaBarPosition position = TolvaBarPosition::notch;
    /// The handle's centre as fractions of the display, from its left and from its bottom. None for the default spot.
    std::optional<QPointF> handle;
};

/// Where the bar lies on one display, in global coordinates. All of it stays inside the visible frame.
struct TolvaBarPlacement {
    static TolvaBarPlacement resolve(const TolvaBarSpot& spot, const QRect& screenFrame, const QRect& visibleFrame);

    /// The open bar, which hangs from the top of the handle.
    QRect stripFrame(qsizetype actionCount) const;
    /// Under the middle of a horizontal strip; beside the button for a vertical one.
    QRect tooltipFrame(qsizetype actionCount, qsizetype buttonIndex, QSize size) const;

    bool operator==(const TolvaBarPlacement&) const = default;

    TolvaBarPosition position;
    QRect handleFrame;
    QRect visibleFrame;
};

} // namespace tolva
