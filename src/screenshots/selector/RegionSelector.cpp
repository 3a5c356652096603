#include "screenshots/selector/RegionSelector.h"

#include "core/Logger.h"
#include "platform/Compositor.h"
#include "screenshots/selector/RegionSelectionView.h"
#include "screenshots/selector/WindowSelectionView.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

namespace tolva {
namespace {

const Logger logger{"RegionSelector"};

constexpr auto viewRetention = 60s;

FrozenDisplays frozenUnlessComposited() {
    return Compositor::shared().isActive() ? FrozenDisplays() : freezeDisplays();
}

template <class View, class... Arguments>
std::vector<std::unique_ptr<View>> viewsForAllScreens(bool areOverStills, const Arguments&... arguments) {
    std::vector<std::unique_ptr<View>> views;
    for (const QScreen* screen : QGuiApplication::screens())
        views.push_back(std::make_unique<View>(*screen, areOverStills, arguments...));
    return views;
}

} // namespace

FrozenDisplays freezeDisplays() {
    FrozenDisplays displays;
    for (const QScreen* screen : QGuiApplication::screens())
        displays.insert(displayID(*screen), StillCapture::ofScreen(*screen));
    return displays;
}

RegionSelector::RegionSelector() : m_releaseViews(viewRetention, [this] { m_regionViews.clear(); }) {}

RegionSelector::~RegionSelector() = default;

template <class Choice, class View>
Task<std::optional<Choice>> RegionSelector::select(const std::vector<std::unique_ptr<View>>* views,
                                                   FrozenDisplays displays, std::stop_token stop) {
    if (views->empty())
        co_return std::nullopt;
    m_isSelecting = true;
    const auto tearDown = qScopeGuard([this, views] {
        for (const auto& view : *views) {
            view->disconnect(qApp);
            view->hide();
        }
        m_isSelecting = false;
    });

    const Completion<std::optional<Choice>> answer;
    for (const auto& view : *views) {
        // Queued, because the answer may delete the view that gave it.
        QObject::connect(
            view.get(), &View::chosen, qApp, [answer](const Choice& choice) { answer.resolve(choice); },
            Qt::QueuedConnection);
        QObject::connect(view.get(), &View::cancelled, qApp, [answer] { answer.resolve(); }, Qt::QueuedConnection);
        view->open(displays.value(view->displayID()), view == views->front());
    }
    co_return co_await answer.wait(stop);
}

Task<std::optional<RecordingRegion>> RegionSelector::present(std::stop_token stop) {
    return presentOver(frozenUnlessComposited(), std::move(stop));
}

Task<std::optional<RecordingRegion>> RegionSelector::presentOver(FrozenDisplays displays, std::stop_token stop) {
    if (m_isSelecting)
        co_return std::nullopt;
    const bool areOverStills = !displays.isEmpty();
    const auto fits = [&](const auto& view, const QScreen* screen) { return view->fits(*screen, areOverStills); };
    if (!std::ranges::equal(m_regionViews, QGuiApplication::screens(), fits))
        m_regionViews = viewsForAllScreens<RegionSelectionView>(areOverStills);
    m_releaseViews.cancel();
    const auto releaseLater = qScopeGuard([this] { m_releaseViews.trigger(); });

    auto region = co_await select<RecordingRegion>(&m_regionViews, std::move(displays), stop);
    if (region && !region->display()) {
        logger.error("Could not resolve a display ID for the selection");
        region.reset();
    }
    co_return region;
}

Task<std::optional<StillCapture::Window>> RegionSelector::pickWindow(std::stop_token stop) {
    if (m_isSelecting)
        co_return std::nullopt;
    FrozenDisplays displays = frozenUnlessComposited();
    const auto views = viewsForAllScreens<WindowSelectionView>(!displays.isEmpty(), StillCapture::windows());
    co_return co_await select<StillCapture::Window>(&views, std::move(displays), stop);
}

} // namespace tolva
