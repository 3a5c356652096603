#pragma once

#include "overlay/OverlayViewModel.h"
#include "platform/Speaker.h"
#include "ui/Surface.h"

namespace tolva {

/// The overlay from the moment a prompt runs: the selection, the answer or the error, and what can be done with them.
class ResultView : public Surface {
    Q_OBJECT

public:
    explicit ResultView(OverlayViewModel& viewModel);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* header();
    QWidget* pinButton();
    QWidget* excerpt();
    QWidget* answerArea();
    QWidget* answer();
    QWidget* failure();
    QWidget* footer();
    Surface* answerActions();
    QWidget* retryButton();
    QWidget* speechButton();
    QWidget* notice();

    Binding<bool> stateIs(OverlayViewModel::State state) const;
    Binding<bool> hasFailed() const;
    Binding<bool> streamingIs(bool isStreaming) const;

    OverlayViewModel& m_viewModel;
    Speaker m_speaker;
};

} // namespace tolva
