#pragma once

#include "toolbar/TolvaBarAction.h"
#include "ui/Motion.h"
#include "ui/Painter.h"

#include <optional>

/// The bar's look, dark in either appearance, and the drawing of its pieces. The settings and the demonstration draw
/// with it too.
namespace tolva::TolvaBarStyle {

inline constexpr Color surface = Color::gray(0.09F);
inline constexpr Color hairline = Color::white.opacity(0.09);
inline constexpr Color handleIdle = Color::gray(0.45F).opacity(0.5);
inline constexpr Color handleActive = Color::gray(0.62F).opacity(0.75);
inline constexpr Color buttonHover = Color::white.opacity(0.16);
inline constexpr Color foreground = Color::white;
inline constexpr Color keycapFill = Color::white.opacity(0.12);
inline constexpr Color keycapText = Color::white.opacity(0.85);

inline constexpr Curve expandSpring = Curve::spring(std::chrono::milliseconds{300}, 0.66);
inline constexpr Curve handleSpring = Curve::spring(std::chrono::milliseconds{220}, 0.58);

inline constexpr qreal tooltipRadius = 13;

/// What the open bar shows.
struct Strip {
    QList<TolvaBarAction> actions;
    Qt::Orientation axis = Qt::Horizontal;
    std::optional<TolvaBarAction> hovered;
    bool isRecording = false;
};

/// What the label of the hovered button says. Without a shortcut it has no key cap.
struct Tooltip {
    QString label;
    QString shortcut;
};

QSize stripSize(qsizetype actionCount, Qt::Orientation axis);
QRect buttonFrame(const QRect& stripFrame, qsizetype index, Qt::Orientation axis);
QSize tooltipSize(const Tooltip& tooltip);

void drawStrip(Brushwork& painter, const QRect& frame, const Strip& strip);
void drawTooltip(Brushwork& painter, const QRect& frame, const Tooltip& tooltip);

} // namespace tolva::TolvaBarStyle
