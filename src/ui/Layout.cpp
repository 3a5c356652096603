#include "ui/Layout.h"

namespace tolva {

Surface* hstack(int spacing, const Views& views) {
    return new Surface(Surface::Axis::horizontal, spacing, views);
}

Surface* vstack(int spacing, const Views& views) {
    return new Surface(Surface::Axis::vertical, spacing, views);
}

Surface* zstack(const Views& views) {
    return new Surface(Surface::Axis::depth, 0, views);
}

Surface* box(QWidget* view) {
    return zstack({view});
}

QWidget* spacer(int minimum) {
    return new Spacer(minimum, true);
}

QWidget* gap(int length) {
    return new Spacer(length, false);
}

Surface* separator(Color color) {
    return box()->fill(color)->fixedHeight(1)->fillWidth();
}

Surface* verticalSeparator(Color color) {
    return box()->fill(color)->fixedWidth(1)->fillHeight();
}

void Canvas::paintEvent(QPaintEvent*) {
    Painter painter(this);
    m_draw(painter, rect());
}

} // namespace tolva
