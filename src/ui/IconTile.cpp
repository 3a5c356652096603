#include "ui/IconTile.h"

#include "ui/Painter.h"

namespace tolva {
namespace {

constexpr qreal cornerShare = 0.26;
constexpr qreal iconShare = 0.55;
constexpr Fill gloss{Color::white.opacity(0.3), Color::white.opacity(0)};
constexpr Fill rim{Color::white.opacity(0.42), Color::white.opacity(0.06)};

} // namespace

IconTile::IconTile(QString symbol, int size, const Fill& tint) : m_symbol(std::move(symbol)), m_tint(tint) {
    frame(size, size);
}

IconTile* IconTile::symbol(const QString& name) {
    m_symbol = name;
    update();
    return this;
}

void IconTile::paintEvent(QPaintEvent*) {
    const QRectF tile = rect();
    const qreal radius = tile.width() * cornerShare;

    Painter painter(this);
    painter.fillRounded(tile, radius, m_tint);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillPath(roundedRect(tile, radius), gloss.brush(this, tile.adjusted(0, 0, 0, -tile.height() / 2)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.strokeBorder(tile, radius, rim, 0.6);
    painter.drawIcon(tile.center(), m_symbol, tile.width() * iconShare, Color::white);
}

} // namespace tolva
