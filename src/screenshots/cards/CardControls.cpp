#include "screenshots/cards/CardControls.h"

#include "ui/Layout.h"

namespace tolva {

Button* cardTextButton(const QString& title, Action action) {
    return button(title, std::move(action))
        ->textFont(Font{13}.semibold())
        ->foreground(Color::black)
        ->fill(Color::white)
        ->cornerRadius(capsuleRadius)
        ->frame(116, 30);
}

Button* cardCircleButton(const QString& symbol, const QString& tooltip, Action action) {
    return iconButton(symbol, 10, tooltip, std::move(action))
        ->foreground(Color::white)
        ->fill(Color::white.opacity(0.18), Color::white.opacity(0.3))
        ->cornerRadius(capsuleRadius)
        ->frame(24, 24);
}

Surface* cardPill(const QString& text, const QString& symbol) {
    return hstack(4, {symbol.isEmpty() ? nullptr : icon(symbol, 8), label(text, Font{10}.semibold())})
        ->foreground(Color::white)
        ->padding(7, 4)
        ->fill(Color::black.opacity(0.55), capsuleRadius);
}

Label* cardCaption(const QString& text, qreal opacity) {
    return label(text, Font{9}.medium(), Color::white.opacity(opacity))->lineLimit(2);
}

Surface* cardCorners(QWidget* topLeft, QWidget* topRight, QWidget* bottomLeft, QWidget* bottomRight, QWidget* center) {
    const auto placed = [](QWidget* view, Qt::Alignment corner) { return view ? box(view)->aligned(corner) : nullptr; };
    return zstack({
                      center,
                      placed(topLeft, Qt::AlignTop | Qt::AlignLeft),
                      placed(topRight, Qt::AlignTop | Qt::AlignRight),
                      placed(bottomLeft, Qt::AlignBottom | Qt::AlignLeft),
                      placed(bottomRight, Qt::AlignBottom | Qt::AlignRight),
                  })
        ->padding(cardInset);
}

} // namespace tolva
