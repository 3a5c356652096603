#pragma once

#include <QBrush>
#include <QColor>

class QWidget;

namespace tolva {

/// A colour with a light and a dark value, of which one is picked each time it is drawn. Clear by default.
class Color {
public:
    constexpr Color() = default;

    static constexpr Color rgb(float red, float green, float blue, float alpha = 1) {
        return {{red, green, blue, alpha}, {red, green, blue, alpha}};
    }
    static constexpr Color hex(QRgb value) {
        return rgb(qRed(value) / 255.F, qGreen(value) / 255.F, qBlue(value) / 255.F);
    }
    static constexpr Color gray(float level) { return rgb(level, level, level); }
    static constexpr Color dynamic(Color light, Color dark) { return {light.m_light, dark.m_dark}; }
    static constexpr Color dynamic(QRgb light, QRgb dark) { return dynamic(hex(light), hex(dark)); }

    /// The colour `amount` of the way from one to the other. Fading from or to clear keeps the hue.
    static Color mix(Color from, Color to, qreal amount);

    /// The same colour with its alpha multiplied by `factor`.
    [[nodiscard]] constexpr Color opacity(qreal factor) const {
        Color result = *this;
        result.m_light.alpha *= float(factor);
        result.m_dark.alpha *= float(factor);
        return result;
    }

    /// The value for the appearance that `widget` is drawn in; the application's without a widget.
    QColor resolve(const QWidget* widget = nullptr) const;
    QColor light() const { return m_light.toQColor(); }
    QColor dark() const { return m_dark.toQColor(); }

    constexpr bool operator==(const Color&) const = default;
    /// Draws nothing in either appearance.
    constexpr bool isClear() const { return m_light.alpha == 0 && m_dark.alpha == 0; }

    static const Color clear, black, white, primary, secondary, tertiary;
    static const Color red, orange, yellow, green, teal, blue, indigo, purple, pink;

private:
    struct Components {
        float red = 0, green = 0, blue = 0, alpha = 0;

        QColor toQColor() const { return QColor::fromRgbF(red, green, blue, alpha); }
        constexpr bool operator==(const Components&) const = default;
    };

    constexpr Color(Components light, Components dark) : m_light(light), m_dark(dark) {}

    Components m_light;
    Components m_dark;
};

inline constexpr Color Color::clear{};
inline constexpr Color Color::black = gray(0);
inline constexpr Color Color::white = gray(1);
inline constexpr Color Color::primary = dynamic(black, white);
inline constexpr Color Color::secondary = primary.opacity(0.55);
inline constexpr Color Color::tertiary = primary.opacity(0.3);
inline constexpr Color Color::red = dynamic(0xF5392F, 0xFF4A40);
inline constexpr Color Color::orange = dynamic(0xF59000, 0xFFA114);
inline constexpr Color Color::yellow = dynamic(0xF5C400, 0xFFD614);
inline constexpr Color Color::green = dynamic(0x2DBE52, 0x34D15C);
inline constexpr Color Color::teal = dynamic(0x2FAEC4, 0x44C8E0);
inline constexpr Color Color::blue = dynamic(0x0A78F5, 0x1A88FF);
inline constexpr Color Color::indigo = dynamic(0x5855D4, 0x6462E8);
inline constexpr Color Color::purple = dynamic(0xAB52DB, 0xBF5EF0);
inline constexpr Color Color::pink = dynamic(0xF52F58, 0xFF3D64);

/// What a shape is painted with: one colour, or a linear gradient between two.
struct Fill {
    enum class Direction { down, right, diagonal };

    constexpr Fill() = default;
    constexpr Fill(Color color) : start(color), end(color) {}
    constexpr Fill(Color from, Color to, Direction towards = Direction::down)
        : start(from), end(to), direction(towards) {}

    static Fill mix(const Fill& from, const Fill& to, qreal amount);

    [[nodiscard]] constexpr Fill opacity(qreal factor) const {
        return {start.opacity(factor), end.opacity(factor), direction};
    }
    QBrush brush(const QWidget* widget, const QRectF& bounds) const;

    constexpr bool operator==(const Fill&) const = default;
    /// A view whose hover fill has faded out still has a fill, and painting it would cost as much as any.
    constexpr bool isClear() const { return start.isClear() && end.isClear(); }

    Color start;
    Color end;
    Direction direction = Direction::down;
};

} // namespace tolva
