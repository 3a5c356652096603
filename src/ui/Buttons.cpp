#include "ui/Buttons.h"

#include "ui/Layout.h"

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr qreal hoveredInkOpacity = 0.92;

struct PushMetrics {
    int height;
    int padding;
    qreal cornerRadius;
    qreal fontSize;
};

/// In the order of `ControlSize`.
constexpr PushMetrics pushMetrics[] = {{22, 9, 6, 11}, {26, 12, 7, 13}, {32, 16, 8, 13}};

} // namespace

CircleIconButton::CircleIconButton(const QString& symbol, const QString& tooltip, Action action)
    : Button(std::move(action)) {
    this->symbol(symbol, 11)->help(tooltip)->frame(26, 26)->cornerRadius(capsuleRadius);
    emphasised(false);
}

CircleIconButton* CircleIconButton::emphasised(bool isEmphasised) {
    if (isEmphasised)
        fill(ink, ink.opacity(hoveredInkOpacity))->foreground(paper.opacity(0.9));
    else
        fill(controlFill, controlFillHover)->foreground(Color::primary);
    return this;
}

PrimaryButton::PrimaryButton(const QString& title, const QString& shortcut, Tone tone, Action action)
    : Button(std::move(action)) {
    const bool isDestructive = tone == Tone::destructive;
    const Fill ground = isDestructive ? Fill(danger) : inkGradient;
    this->title(title)->textFont(Font{13}.medium())->padding(14, 8)->cornerRadius(8);
    fill(ground, ground.opacity(hoveredInkOpacity))->foreground(isDestructive ? Color::white : paper.opacity(0.9));
    if (!shortcut.isEmpty()) {
        const Color chip = isDestructive ? Color::white.opacity(0.22) : paper.opacity(0.12);
        add(box(label(shortcut, Font{11}.medium()))->padding(5, 1)->fill(chip, 4));
    }
}

Button* pushButton(const QString& title, Action action, ControlSize size) {
    const PushMetrics& metrics = pushMetrics[int(size)];
    return button(title, std::move(action))
        ->textFont(Font{metrics.fontSize}.medium())
        ->fixedHeight(metrics.height)
        ->padding(metrics.padding, 0)
        ->cornerRadius(metrics.cornerRadius)
        ->fill(wash(0.05, 0.09), wash(0.09, 0.14))
        ->border(DesignTokens::border)
        ->foreground(textPrimary)
        ->animatesHover();
}

Button* prominentButton(const QString& title, Action action, ControlSize size) {
    return pushButton(title, std::move(action), size)
        ->fill(accent, Color::mix(accent, Color::black, 0.08))
        ->border(Color::clear)
        ->foreground(Color::white);
}

Button* linkButton(const QString& title, Action action) {
    Button* link = button(title, std::move(action))->textFont(Font{12})->foreground(accent, accent.opacity(0.8));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

Button* checkbox(const QString& title) {
    auto* control = new Button;
    control->setCheckable(true);
    const auto drawBox = [control](Painter& painter, const QRectF& bounds) {
        if (control->isChecked()) {
            painter.fillRounded(bounds, 4, accent);
            painter.drawIcon(bounds.center(), "checkmark", 11, Color::white);
        } else {
            painter.fillRounded(bounds, 4, fieldFill);
            painter.strokeBorder(bounds, 4, Color::tertiary);
        }
    };
    return control->add(canvas(drawBox)->frame(15, 15))->add(label(title, Font{12}))->padding(3, 3)->named(title);
}

} // namespace tolva
