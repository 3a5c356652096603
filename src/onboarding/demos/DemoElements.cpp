#include "onboarding/demos/DemoElements.h"

#include "ui/KeyCap.h"

#include <QPainterPathStroker>

namespace tolva {
namespace {

using namespace DesignTokens;
using namespace std::chrono_literals;

constexpr std::array lineLengths{0.72, 0.86, 0.60, 0.78, 0.44, 0.82};

/// In fractions of the pointer's size.
constexpr QPointF cursorOutline[] = {{0, 0},       {0, 0.82},    {0.28, 0.64}, {0.48, 1},
                                     {0.66, 0.92}, {0.46, 0.58}, {0.78, 0.58}};

constexpr int capSize = 16;
constexpr int capSpacing = 4;
constexpr QMarginsF shortcutPadding{6, 4, 6, 4};
constexpr auto unsetText = "Shortcut unset";
constexpr Font unsetFont = Font{12}.medium();

constexpr Font toastFont = Font{10}.medium();
constexpr qreal toastIconSize = 10;
constexpr qreal toastPadding = 8;
constexpr qreal toastTextStart = toastPadding + toastIconSize + 5;

constexpr qreal barWidth = 2;
constexpr qreal barPitch = 4;
constexpr auto waveformInterval = 50ms;

} // namespace

void DemoWindow::paint(DemoScene& scene, const QRectF& bounds) const {
    using namespace DemoPalette;
    scene.drawSurface(bounds, {8, {0.12, 8, 4}, windowFill, windowStroke});
    for (const qreal x : {9, 19, 29})
        scene.fillRounded({x, 8, 6, 6}, capsuleRadius, windowDetail);

    QList<qreal> widths;
    for (int line = 0; line < lines; ++line)
        widths.append((width - 28) * lineLengths[line % lineLengths.size()]);
    scene.drawTextLines({14, 28}, widths, 4, lineSpacing, windowDetail);
    if (decoration)
        decoration();
}

void DemoCursor::paint(DemoScene& scene, const QRectF& bounds) const {
    QPainterPath arrow;
    for (const QPointF point : cursorOutline)
        arrow.lineTo(point.x() * bounds.width(), point.y() * bounds.height());
    arrow.closeSubpath();

    // Widening faint outlines make the shadow, as the kit blurs only rounded rectangles.
    for (const qreal spread : {4, 3, 2})
        scene.strokeShape(arrow.translated(0, 1), Color::black.opacity(0.07), spread);
    scene.fillShape(arrow, Color::white);
    scene.strokeShape(arrow, Color::black.opacity(0.85));
}

DemoShortcut::DemoShortcut(const ShortcutName& name) {
    if (const auto shortcut = KeyboardShortcuts::shared().shortcut(name))
        m_legends = shortcut->legends();
}

DemoPlacement DemoShortcut::pressedAt(QPointF center, qreal pressed) {
    return {center, pressed * std::lerp(1, 0.85, pressed), std::lerp(1, 0.9, pressed)};
}

QSizeF DemoShortcut::size() const {
    if (m_legends.isEmpty())
        return paddedTextSize(unsetText, unsetFont, 8, 4).grownBy(shortcutPadding);
    qreal width = -capSpacing;
    for (const QString& legend : m_legends)
        width += keyCapWidth(legend, capSize) + capSpacing;
    return QSizeF{width, capSize}.grownBy(shortcutPadding);
}

void DemoShortcut::paint(DemoScene& scene, const QRectF& bounds) const {
    scene.drawSurface(bounds, {7});
    QRectF cap = bounds - shortcutPadding;
    if (m_legends.isEmpty()) {
        scene.drawSurface(cap, {6, {}, cardBackground, border});
        scene.drawLabel(cap, unsetText, unsetFont, textPrimary);
    }
    for (const QString& legend : m_legends) {
        cap.setWidth(keyCapWidth(legend, capSize));
        scene.drawSurface(cap, {keyCapRadius(capSize), {}, cardBackground, border});
        scene.drawLabel(cap, legend, keyCapFont(capSize), textPrimary);
        cap.moveLeft(cap.right() + capSpacing);
    }
}

QSizeF DemoToast::size() const {
    return paddedTextSize(text, toastFont).grownBy({toastTextStart, 5, toastPadding, 5});
}

void DemoToast::paint(DemoScene& scene, const QRectF& bounds) const {
    scene.drawSurface(bounds, {capsuleRadius});
    scene.drawIcon({toastPadding + toastIconSize / 2, bounds.center().y()}, icon, toastIconSize, tint);
    scene.drawLabel(bounds.adjusted(toastTextStart, 0, 0, 0), text, toastFont, textPrimary, leadingAlignment);
}

QSizeF DemoWaveform::size() const {
    return {(bars - 1) * barPitch + barWidth, 12};
}

void DemoWaveform::paint(DemoScene& scene, const QRectF& bounds) const {
    const qreal seconds = std::chrono::duration<qreal>{scene.moment().elapsed()}.count();
    for (int bar = 0; bar < bars; ++bar) {
        const qreal height = active ? std::abs(std::sin(6 * seconds + 0.9 * bar)) * 8 + 4 : 3;
        scene.fillRounded({bar * barPitch, (bounds.height() - height) / 2, barWidth, height}, capsuleRadius,
                          active ? DemoPalette::recordRed : textTertiary);
    }
    if (active)
        scene.redrawWithin(waveformInterval);
}

void DemoRegion::paint(DemoScene& scene, const QRectF& bounds) const {
    constexpr qreal radius = 3;
    constexpr qreal lineWidth = 1.5;
    constexpr qreal inset = lineWidth / 2;

    QPainterPathStroker stroker;
    stroker.setWidth(lineWidth);
    stroker.setCapStyle(Qt::FlatCap);
    if (isDashed)
        stroker.setDashPattern({4 / lineWidth, 3 / lineWidth});
    scene.fillRounded(bounds, radius, fill);
    scene.fillShape(stroker.createStroke(roundedRect(bounds.adjusted(inset, inset, -inset, -inset), radius - inset)),
                    border);
}

} // namespace tolva
