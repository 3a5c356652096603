#pragma once

#include "ui/Glyph.h"
#include "ui/View.h"

#include <QIcon>

namespace tolva {

/// Shows an icon by its symbol name or glyph id (see `icons/glyphs.txt`). An unknown name draws nothing.
class TolvaIcon : public QWidget, public Modifiers<TolvaIcon> {
    Q_OBJECT

public:
    using Style = Glyph::Style;

    /// Without a colour it takes the foreground of the view around it. In a larger frame it is centred.
    TolvaIcon(QString name, qreal size, std::optional<Fill> color = {});

    /// An icon for menus, drawn only when shown and in the colour of their text. Null for an unknown name.
    static QIcon menuImage(const QString& name, qreal size = 15, std::optional<Style> style = {});

    TolvaIcon* symbol(const QString& name);
    TolvaIcon* glyphSize(qreal size);
    TolvaIcon* color(std::optional<Fill> color);
    TolvaIcon* rotation(qreal degrees);

    const QString& symbolName() const { return m_name; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TolvaIcon* changed();

    QString m_name;
    qreal m_size;
    std::optional<Fill> m_color;
    qreal m_rotation = 0;
};

inline TolvaIcon* icon(const QString& name, qreal size, std::optional<Fill> color = {}) {
    return new TolvaIcon(name, size, color);
}

} // namespace tolva
