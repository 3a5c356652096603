#include "screenshots/selector/RegionSelector.h"

#include "core/Logger.h"
#include "platform/Compositor.h"
#include "screenshots/selector/RegionSelectionView.h"
#include "screenshots/selector/WindowSelectionView.h"

#include <QGuiApplication>
#include <QScopedValueRollback>

namespace tolva {
namespace {

const Logger logger{"RegionSelector"};

FrozenDisplays frozenUnlessComposited() {
    return Compositor::shared().isActive() ? FrozenDisplays() : freezeDisplays();
}

} // namespace

FrozenDisplays freezeDisplays() {
    FrozenDisplays displays;
    for (const QScreen* screen : QGuiApplication::screens())
        displays.insert(displayID(*screen), StillCapture::ofScreen(*screen));
    return displays;
}

template <class View, class Choice, class... Arguments>
Task<std::optional<Choice>> RegionSelector::select(FrozenDisplays displays, std::stop_token stop,
                                                   Arguments... arguments) {
    if (m_isSelecting || QGuiApplication::screens().isEmpty())
        co_return std::nullopt;
    const QScopedValueRollback selecting(m_isSelecting, true);

    const Completion<std::optional<Choice>> answer;
    std::vector<std::unique_ptr<View>> views;
    for (const QScreen* screen : QGuiApplication::screens()) {
        auto view = std::make_unique<View>(*screen, displays.value(displayID(*screen)), arguments...);
        // Queued, because the answer deletes the view that gave it.
        QObject::connect(
            view.get(), &View::chosen, qApp, [answer](const Choice& choice) { answer.resolve(choice); },
            Qt::QueuedConnection);
        QObject::connect(view.get(), &View::cancelled, qApp, [answer] { answer.resolve(); }, Qt::QueuedConnection);
        view->open(views.empty());
        views.push_back(std::move(view));
    }
    co_return co_await answer.wait(stop);
}

Task<std::optional<RecordingRegion>> RegionSelector::present(std::stop_token stop) {
    return presentOver(frozenUnlessComposited(), std::move(stop));
}

Task<std::optional<RecordingRegion>> RegionSelector::presentOver(FrozenDisplays displays, std::stop_token stop) {
    auto region = co_await select<RegionSelectionView, RecordingRegion>(std::move(displays), stop);
    if (region && !region->display()) {
        logger.error("Could not resolve a display ID for the selection");
        region.reset();
    }
    co_return region;
}

Task<std::optional<StillCapture::Window>> RegionSelector::pickWindow(std::stop_token stop) {
    return select<WindowSelectionView, StillCapture::Window>(frozenUnlessComposited(), std::move(stop),
                                                             StillCapture::windows());
}

} // namespace tolva
