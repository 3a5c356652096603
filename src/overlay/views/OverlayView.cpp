#include "overlay/views/OverlayView.h"

#include "overlay/OverlayViewModel.h"
#include "overlay/views/ChipBar.h"
#include "overlay/views/GhostDot.h"
#include "overlay/views/QuickActionList.h"
#include "overlay/views/QuickActionMenu.h"
#include "overlay/views/ResultView.h"

namespace tolva {
namespace {

using Page = OverlayView::Page;
using Stage = OverlayViewModel::Stage;

constexpr Curve stateCurve = Curve::easeOut(120ms);
constexpr Curve stageCurve = Curve::easeOut(150ms);
constexpr Transition growing{.scale = 0.98};
constexpr Transition rising{.scale = 0.98, .offset = {0, 4}};

Page pageFor(const OverlayViewModel& viewModel) {
    if (viewModel.state() != OverlayViewModel::State::chips)
        return Page::result;
    switch (viewModel.stage()) {
    case Stage::collapsed: return viewModel.style() == QuickActionsStyle::dot ? Page::ghostDot : Page::chipBar;
    case Stage::menu: return Page::menu;
    case Stage::list: return Page::list;
    }
    Q_UNREACHABLE();
}

} // namespace

OverlayView::OverlayView(OverlayViewModel& viewModel) : m_viewModel(viewModel), m_page(pageFor(viewModel)) {
    connect(&viewModel, &OverlayViewModel::stateChanged, this, [this] { followViewModel(stateCurve); });
    connect(&viewModel, &OverlayViewModel::stageChanged, this, [this] { followViewModel(stageCurve); });
    showPage(stateCurve);
}

void OverlayView::followViewModel(Curve curve) {
    const Page page = pageFor(m_viewModel);
    if (std::exchange(m_page, page) == page)
        return;
    showPage(curve);
    emit pageChanged(page);
}

void OverlayView::showPage(Curve curve) {
    m_pageCurve = curve;
    switch (m_page) {
    case Page::ghostDot: return setView(new GhostDot{[this] { m_viewModel.expand(); }}, {}, curve);
    case Page::chipBar: return setView(new ChipBar{m_viewModel}, growing, curve);
    case Page::menu: return setView(new QuickActionMenu{m_viewModel}, rising, curve);
    case Page::list: return setView(new QuickActionList{m_viewModel}, rising, curve);
    case Page::result: return setView(new ResultView{m_viewModel}, growing, curve);
    }
}

} // namespace tolva
