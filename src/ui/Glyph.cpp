#include "ui/Glyph.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace tolva {
namespace {

constexpr QLatin1String glyphIdPrefix{"vexel:"};
constexpr QChar solidMark = u'*';

// The drawings have one-unit lines on a grid of 16, which is too faint beside text, so their outlines are widened.
constexpr qreal strokeWidening = 0.35;
constexpr qreal solidWidening = 0.9;

QByteArray resource(const QString& name) {
    QFile file(":/icons/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QHash<QString, Glyph> readTable() {
    QHash<QString, Glyph> table;
    for (const QString& line : QString::fromUtf8(resource("glyphs.txt")).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        const QString first = words.takeFirst();
        Glyph glyph{.name = first.section(u'=', 0, 0), .drawing = first.section(u'=', -1)};
        table.insert(glyphIdPrefix + glyph.name, glyph);
        for (QString& symbol : words) {
            const bool isSolid = symbol.endsWith(".fill") || symbol.endsWith(solidMark);
            glyph.style = isSolid ? Glyph::Style::solid : Glyph::Style::stroke;
            table.insert(symbol.remove(solidMark), glyph);
        }
    }
    return table;
}

const QHash<QString, Glyph>& table() {
    static const QHash<QString, Glyph> table = readTable();
    return table;
}

QByteArray svgOf(const Glyph& glyph) {
    const bool isSolid = glyph.style == Glyph::Style::solid;
    QByteArray svg = isSolid ? resource(glyph.drawing + "-fill.svg") : QByteArray();
    if (!svg.isEmpty())
        return svg;
    const QByteArray width = QByteArray::number(isSolid ? solidWidening : strokeWidening);
    return resource(glyph.drawing + ".svg")
        .replace(R"(fill="currentColor")", R"(stroke="#000" stroke-linejoin="round" stroke-width=")" + width + '"');
}

QPixmap blackPixmap(const Glyph& glyph, int pixels) {
    const QString key = QString("glyph|%1|%2|%3").arg(glyph.drawing).arg(int(glyph.style)).arg(pixels);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    pixmap = QPixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(svgOf(glyph));
    renderer.setViewBox(QRectF(-0.5, -0.5, 17, 17)); // Room for the widened outlines.
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

std::optional<Glyph> Glyph::named(const QString& iconName, std::optional<Style> style) {
    const auto row = table().constFind(iconName);
    if (row == table().cend())
        return std::nullopt;
    Glyph glyph = *row;
    glyph.style = style.value_or(glyph.style);
    return glyph;
}

QStringList Glyph::allNames() {
    QStringList names = table().keys();
    names.sort();
    return names;
}

void Glyph::paint(QPainter& painter, const QPointF& center, qreal size, const QBrush& brush) const {
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = std::hypot(toDevice.m11(), toDevice.m12());
    const int pixels = qRound(size * scale);
    if (pixels <= 0)
        return;

    QPixmap pixmap = blackPixmap(*this, pixels);
    {
        QPainter tint(&pixmap);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.scale(pixels / size, pixels / size);
        tint.fillRect(QRectF(0, 0, size, size), brush);
    }
    const qreal side = pixels / scale;
    QPointF corner = center - QPointF(side, side) / 2;
    if (!toDevice.isRotating())
        corner = toDevice.inverted().map(QPointF(toDevice.map(corner).toPoint())); // Whole pixels stay sharp.
    painter.drawPixmap(QRectF(corner, QSizeF(side, side)), pixmap, pixmap.rect());
}

} // namespace tolva
