#include "ui/TolvaMark.h"

#include "ui/MenuBarLogo.h"
#include "ui/Painter.h"

namespace tolva {

Canvas* tolvaMark(int edge, std::optional<Color> color) {
    const auto draw = [edge, color](Painter& painter, const QRectF&) {
        const auto* view = static_cast<const QWidget*>(painter.device());
        painter.fillShape(MenuBarLogo::path(edge), color.value_or(inheritedForeground(view)));
    };
    return canvas(draw)->frame(edge, edge);
}

Canvas* appIconMark(int size) {
    const auto draw = [](Painter& painter, const QRectF& bounds) {
        MenuBarLogo::applicationIcon().paint(&painter, bounds.toRect());
    };
    return canvas(draw)->frame(size, size)->named("Tolva");
}

} // namespace tolva
