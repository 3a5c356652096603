#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QBrush;
class QPainter;
class QPointF;

namespace tolva {

/// One drawing of the icon set in one style, as found in `icons/glyphs.txt`.
struct Glyph {
    enum class Style { stroke, solid };

    /// Resolves a symbol name ("house.fill") or a glyph id ("vexel:home-01"); nothing for an unknown one.
    static std::optional<Glyph> named(const QString& iconName, std::optional<Style> style = {});
    /// Every symbol name and glyph id of the table, sorted.
    static QStringList allNames();

    /// `brush` spans a square of `size` at the origin.
    void paint(QPainter& painter, const QPointF& center, qreal size, const QBrush& brush) const;

    QString name;
    QString drawing;
    Style style = Style::stroke;
};

} // namespace tolva
