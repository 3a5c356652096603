#include "chat/DropTargetOverlay.h"

#include "ui/Kit.h"

namespace tolva {
namespace {

constexpr Color ground = Color::dynamic(Color::black.opacity(0.07), Color::white.opacity(0.09));
constexpr qreal lineWidth = 1.5;
constexpr qreal dashLength = 6;
constexpr qreal dashGap = 4;

QWidget* invitation(DropTargetOverlay::Size size) {
    const QString symbol = "doc.badge.plus";
    const QString text = "Drop file to attach";
    if (size == DropTargetOverlay::Size::compact)
        return hstack(8, {icon(symbol, 13), label(text, Font{12}.semibold())});
    return vstack(10, {icon(symbol, 28), label(text, Font{13}.semibold())})->alignment(Qt::AlignCenter);
}

} // namespace

DropTargetOverlay::DropTargetOverlay(Size size, qreal cornerRadius) : m_radius(cornerRadius) {
    add(invitation(size))->alignment(Qt::AlignCenter);
    fill(ground, cornerRadius)->foreground(DesignTokens::ink)->fillWidth()->fillHeight()->passive();
}

void DropTargetOverlay::paintEvent(QPaintEvent* event) {
    Surface::paintEvent(event);
    QPen pen{DesignTokens::ink.opacity(0.85).resolve(this), lineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin};
    pen.setDashPattern({dashLength / lineWidth, dashGap / lineWidth});
    constexpr qreal inset = lineWidth / 2;
    Painter{this}.strokePath(roundedRect(QRectF{rect()}.adjusted(inset, inset, -inset, -inset), m_radius - inset), pen);
}

} // namespace tolva
