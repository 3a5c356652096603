#include "toolbar/TolvaBarStyle.h"

#include "ui/DesignTokens.h"

#include <QFontMetricsF>

namespace tolva::TolvaBarStyle {
namespace {

constexpr int buttonSize = 34;
constexpr int buttonSpacing = 3;
constexpr int stripInset = 5;
constexpr qreal glyphSize = 16;
constexpr qreal hairlineWidth = 0.5;

constexpr int tooltipHeight = 36;
constexpr int tooltipInset = 14;
constexpr int keycapGap = 8;
constexpr int keycapInset = 7;
constexpr int keycapHeight = 22;
constexpr Font labelFont = Font{13}.medium();
constexpr Font keycapFont = Font{12}.medium().rounded();

int widthOf(const QString& text, const QFont& font) {
    return qCeil(QFontMetricsF{font}.horizontalAdvance(text)) + 1;
}

int keycapWidth(const Tooltip& tooltip) {
    return widthOf(tooltip.shortcut, keycapFont) + 2 * keycapInset;
}

void drawGround(Brushwork& painter, const QRect& frame, qreal radius) {
    painter.fillRounded(frame, radius, surface);
    painter.strokeBorder(frame, radius, hairline, hairlineWidth);
}

} // namespace

QSize stripSize(qsizetype actionCount, Qt::Orientation axis) {
    const QSize size{2 * stripInset + int(actionCount) * (buttonSize + buttonSpacing) - buttonSpacing,
                     2 * stripInset + buttonSize};
    return axis == Qt::Horizontal ? size : size.transposed();
}

QRect buttonFrame(const QRect& stripFrame, qsizetype index, Qt::Orientation axis) {
    const QPoint offset{stripInset + int(index) * (buttonSize + buttonSpacing), stripInset};
    return {stripFrame.topLeft() + (axis == Qt::Horizontal ? offset : offset.transposed()),
            QSize{buttonSize, buttonSize}};
}

QSize tooltipSize(const Tooltip& tooltip) {
    const int keycap = tooltip.shortcut.isEmpty() ? 0 : keycapGap + keycapWidth(tooltip);
    return {2 * tooltipInset + widthOf(tooltip.label, labelFont) + keycap, tooltipHeight};
}

void drawStrip(Brushwork& painter, const QRect& frame, const Strip& strip) {
    drawGround(painter, frame, capsuleRadius);
    for (qsizetype index = 0; const TolvaBarAction action : strip.actions) {
        const QRectF button = buttonFrame(frame, index++, strip.axis);
        if (action == strip.hovered)
            painter.fillRounded(button, capsuleRadius, buttonHover);
        if (action == TolvaBarAction::recording && strip.isRecording)
            painter.fillRounded({button.center() - QPointF{5.5, 5.5}, QSizeF{11, 11}}, 2.5, DesignTokens::danger);
        else
            painter.drawIcon(button.center(), infoOf(action).glyph, glyphSize, foreground);
    }
}

void drawTooltip(Brushwork& painter, const QRect& frame, const Tooltip& tooltip) {
    drawGround(painter, frame, tooltipRadius);
    const QRect content = frame.adjusted(tooltipInset, 0, -tooltipInset, 0);
    painter.drawLabel(content, tooltip.label, labelFont, foreground, Qt::AlignLeft | Qt::AlignVCenter);
    if (tooltip.shortcut.isEmpty())
        return;
    QRect keycap{0, content.top() + (tooltipHeight - keycapHeight) / 2, keycapWidth(tooltip), keycapHeight};
    keycap.moveRight(content.right());
    painter.fillRounded(keycap, 7, keycapFill);
    painter.drawLabel(keycap, tooltip.shortcut, keycapFont, keycapText);
}

} // namespace tolva::TolvaBarStyle
