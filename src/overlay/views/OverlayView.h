#pragma once

#include "ui/ViewSwitcher.h"

namespace tolva {

class OverlayViewModel;

/// The root of the overlay's views: shows the page that goes with the view model's state, stage and style.
class OverlayView : public ViewSwitcher {
    Q_OBJECT

public:
    enum class Page { ghostDot, chipBar, menu, list, result };

    explicit OverlayView(OverlayViewModel& viewModel);

    Page page() const { return m_page; }
    /// How the present page came in, for the panel around it to change along.
    Curve pageCurve() const { return m_pageCurve; }

signals:
    void pageChanged(tolva::OverlayView::Page page);

private:
    void followViewModel(Curve curve);
    void showPage(Curve curve);

    OverlayViewModel& m_viewModel;
    Page m_page;
    Curve m_pageCurve = Curve::linear({});
};

} // namespace tolva
