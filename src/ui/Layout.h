#pragma once

#include "ui/DesignTokens.h"
#include "ui/Surface.h"

namespace tolva {

Surface* hstack(int spacing, const Views& views = {});
Surface* vstack(int spacing, const Views& views = {});
/// Later views lie over earlier ones.
Surface* zstack(const Views& views = {});

/// `view` centred in a surface of its own, to give it padding, a frame or a ground: `box(icon)->frame(22, 22)`.
Surface* box(QWidget* view = nullptr);

/// Takes the room that its stack has left, and at least `minimum`.
QWidget* spacer(int minimum = 0);
/// Fixed room, on top of the stack's spacing at either side.
QWidget* gap(int length);

/// A line as wide as its column.
Surface* separator(Color color = DesignTokens::divider);
/// A line as high as its row.
Surface* verticalSeparator(Color color = DesignTokens::divider);

/// A view that a function draws. Give it a frame, or let it fill.
class Canvas : public QWidget, public Modifiers<Canvas> {
public:
    using Draw = std::function<void(Painter& painter, const QRectF& bounds)>;

    explicit Canvas(Draw draw) : m_draw(std::move(draw)) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Draw m_draw;
};

inline Canvas* canvas(Canvas::Draw draw) {
    return new Canvas(std::move(draw));
}

} // namespace tolva
