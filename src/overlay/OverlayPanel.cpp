#include "overlay/OverlayPanel.h"

#include "overlay/views/GhostDot.h"

namespace tolva {
namespace {

using Page = OverlayView::Page;

PanelStyle chromeFor(Page page) {
    if (page == Page::ghostDot)
        return {.fill = Color::clear, .border = Color::clear, .shadow = {}};
    return {.cornerRadius = page == Page::menu || page == Page::list ? 12.0 : 10.0,
            .shadow = {},
            .isDraggable = true,
            .takesKeyboardOnClick = page != Page::chipBar};
}

} // namespace

OverlayPanel::OverlayPanel(OverlayViewModel& viewModel) {
    setAccessibleName("Quick actions overlay");
    auto* view = new OverlayView{viewModel};
    setContent(view);
    connect(view, &OverlayView::pageChanged, this, [this, view](Page page) { showChrome(page, view->pageCurve()); });
    showChrome(view->page(), Curve::linear({}));
}

void OverlayPanel::showChrome(Page page, Curve curve) {
    setPanelStyle(chromeFor(page), curve);
    // The dot's margin lies under the pointer, and the next click there is meant for the text.
    setShape(page == Page::ghostDot ? GhostDot::outline() : QPainterPath{});
}

} // namespace tolva
