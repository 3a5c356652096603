#include "ui/TolvaIcon.h"

#include "ui/DesignTokens.h"
#include "ui/Painter.h"

#include <QIconEngine>
#include <QtMath>

namespace tolva {
namespace {

class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(Glyph glyph, qreal size) : m_glyph(std::move(glyph)), m_size(size) {}

    QIconEngine* clone() const override { return new GlyphIconEngine(m_glyph, m_size); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(qCeil(m_size), qCeil(m_size))}; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const Color color = mode == QIcon::Selected   ? Color::white
                            : mode == QIcon::Disabled ? DesignTokens::textTertiary
                                                      : DesignTokens::textPrimary.opacity(0.85);
        m_glyph.paint(*painter, QRectF(rect).center(), qMin<qreal>(m_size, rect.height()),
                      color.resolve(dynamic_cast<QWidget*>(painter->device())));
    }

    /// For a tray that draws the menu itself, in colours that it does not tell: a grey that shows on light and dark.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        QPixmap result(size);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        m_glyph.paint(painter, QRectF(result.rect()).center(), qMin(size.width(), size.height()),
                      Color::gray(0.56F).light());
        return result;
    }

private:
    Glyph m_glyph;
    qreal m_size;
};

} // namespace

TolvaIcon::TolvaIcon(QString name, qreal size, std::optional<Fill> color)
    : m_name(std::move(name)), m_size(size), m_color(color) {
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

QIcon TolvaIcon::menuImage(const QString& name, qreal size, std::optional<Style> style) {
    const auto glyph = Glyph::named(name, style);
    return glyph ? QIcon(new GlyphIconEngine(*glyph, size)) : QIcon();
}

TolvaIcon* TolvaIcon::symbol(const QString& name) {
    m_name = name;
    return changed();
}

TolvaIcon* TolvaIcon::glyphSize(qreal size) {
    m_size = size;
    updateGeometry();
    return changed();
}

TolvaIcon* TolvaIcon::color(std::optional<Fill> color) {
    m_color = color;
    return changed();
}

TolvaIcon* TolvaIcon::rotation(qreal degrees) {
    m_rotation = degrees;
    return changed();
}

TolvaIcon* TolvaIcon::changed() {
    update();
    return this;
}

QSize TolvaIcon::sizeHint() const {
    return {qCeil(m_size), qCeil(m_size)};
}

void TolvaIcon::paintEvent(QPaintEvent*) {
    const auto glyph = Glyph::named(m_name);
    if (!glyph)
        return;
    Painter painter(this);
    painter.translate(QRectF(rect()).center());
    painter.rotate(m_rotation);
    const Fill fill = m_color ? *m_color : Fill(inheritedForeground(this));
    glyph->paint(painter, {}, m_size, fill.brush(this, {0, 0, m_size, m_size}));
}

} // namespace tolva
