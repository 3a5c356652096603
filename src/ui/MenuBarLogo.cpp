#include "ui/MenuBarLogo.h"

#include <QPainter>

#include <optional>

namespace tolva {
namespace {

constexpr qreal viewBox = 1000;

// Also drawn in resources/com.ravel.tolva.svg.
constexpr QStringView mark =
    u"M 140 80 L 860 80 C 930 80 965 160 918 212 L 620 520 L 620 610 C 620 645 595 670 560 670 L 440 670 "
    u"C 405 670 380 645 380 610 L 380 520 L 82 212 C 35 160 70 80 140 80 Z "
    u"M 500 745 C 555 745 600 790 600 845 C 600 900 555 945 500 945 C 445 945 400 900 400 845 "
    u"C 400 790 445 745 500 745 Z";

class PathReader {
public:
    PathReader(QStringView data, qreal scale) : m_rest(data), m_scale(scale) {}

    QChar command() {
        skipSeparators();
        return m_rest.isEmpty() ? QChar{} : take(1).front();
    }

    std::optional<QPointF> point() {
        const auto x = number();
        const auto y = x ? number() : std::nullopt;
        return y ? std::optional{QPointF{*x, *y} * m_scale} : std::nullopt;
    }

private:
    std::optional<qreal> number() {
        skipSeparators();
        qsizetype length = m_rest.startsWith('-') ? 1 : 0;
        while (length < m_rest.size() && (m_rest[length].isDigit() || m_rest[length] == '.'))
            ++length;
        bool isNumber = false;
        const qreal value = m_rest.first(length).toDouble(&isNumber);
        if (!isNumber)
            return std::nullopt;
        take(length);
        return value;
    }

    void skipSeparators() {
        while (m_rest.startsWith(' ') || m_rest.startsWith(','))
            take(1);
    }

    QStringView take(qsizetype length) { return std::exchange(m_rest, m_rest.sliced(length)).first(length); }

    QStringView m_rest;
    qreal m_scale;
};

/// False at the end of the data, or at a fault.
bool addCommand(QPainterPath& path, PathReader& reader) {
    const QChar command = reader.command();
    if (command == 'Z') {
        path.closeSubpath();
        return true;
    }
    const auto first = reader.point();
    if (first && command == 'M') {
        path.moveTo(*first);
        return true;
    }
    if (first && command == 'L') {
        path.lineTo(*first);
        return true;
    }
    const auto second = reader.point();
    const auto end = reader.point();
    if (!first || !second || !end || command != 'C')
        return false;
    path.cubicTo(*first, *second, *end);
    return true;
}

} // namespace

QPainterPath MenuBarLogo::path(qreal size) {
    return parse(mark, size);
}

QPainterPath MenuBarLogo::parse(QStringView data, qreal size) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    PathReader reader{data, size / viewBox};
    while (addCommand(path, reader)) {
    }
    return path;
}

QIcon MenuBarLogo::applicationIcon() {
    static const QIcon icon = [] {
        constexpr int size = 256;
        constexpr qreal tileInset = 12, tileRadius = 54, markSize = 140;
        QPixmap pixmap{size, size};
        pixmap.fill(Qt::transparent);
        QPainter painter{&pixmap};
        painter.setRenderHint(QPainter::Antialiasing);

        QLinearGradient tile{0, 0, 0, size};
        tile.setStops({{0, QColor{0x5AA2F2}}, {1, QColor{0x3F55D8}}});
        painter.setPen(Qt::NoPen);
        painter.setBrush(tile);
        painter.drawRoundedRect(QRectF{pixmap.rect()}.adjusted(tileInset, tileInset, -tileInset, -tileInset),
                                tileRadius, tileRadius);
        painter.translate((size - markSize) / 2, (size - markSize) / 2 + 4);
        painter.fillPath(path(markSize), Qt::white);
        painter.end();
        return QIcon{pixmap};
    }();
    return icon;
}

} // namespace tolva
