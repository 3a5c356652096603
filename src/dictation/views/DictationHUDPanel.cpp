#include "dictation/views/DictationHUDPanel.h"

#include "dictation/DictationController.h"
#include "ui/Kit.h"
#include "ui/Screens.h"
#include "ui/Theme.h"

#include <QCursor>

namespace tolva {
namespace {

constexpr int bottomMargin = 110;
constexpr int captionGap = 8;
constexpr int captionMaxWidth = 340;
constexpr Curve resizeCurve = Curve::easeOut(180ms);

PanelStyle darkStyle(qreal cornerRadius) {
    return {.cornerRadius = cornerRadius,
            .fill = Color::gray(0.11F),
            .border = Color::white.opacity(0.07),
            .shadow = {.opacity = 0},
            .isDraggable = true,
            .fade = Curve::easeOut(140ms)};
}

} // namespace

DictationHUDPanel::DictationHUDPanel(const DictationController& dictation, DictationHUDActions actions)
    : FloatingPanel(darkStyle(DictationHUDView::capsuleHeight / 2.0)), m_dictation(dictation),
      m_actions(std::move(actions)) {
    setWindowTitle("Dictation");
    Theme::force(this, true);
    connect(&dictation, &DictationController::stateChanged, this, &DictationHUDPanel::updateCaption);
    connect(this, &FloatingPanel::movedByUser, this, &DictationHUDPanel::placeCaption);
}

void DictationHUDPanel::present() {
    m_view = new DictationHUDView{m_dictation, m_actions};
    setContent(m_view);
    const QRect screen = visibleFrameAt(QCursor::pos());
    const QSize size{DictationHUDView::preferredWidth({}), DictationHUDView::capsuleHeight};
    setContentRect({{screen.x() + (screen.width() - size.width()) / 2,
                     screen.y() + screen.height() - bottomMargin - size.height()},
                    size});
    fadeIn();
    updateCaption();
}

void DictationHUDPanel::showOutcome(DictationOutcome outcome) {
    m_view->setOutcome(outcome);
    QRect rect = contentRect();
    const int width = DictationHUDView::preferredWidth(outcome);
    rect.translate((rect.width() - width) / 2, 0);
    rect.setWidth(width);
    animateContentRect(rect, resizeCurve);
}

void DictationHUDPanel::dismiss(Action done) {
    m_caption.reset();
    fadeOut(std::move(done));
}

void DictationHUDPanel::updateCaption() {
    m_caption.reset();
    if (m_dictation.state() != DictationController::State::failed)
        return;
    PanelStyle style = darkStyle(10);
    style.ignoresPointer = true;
    m_caption = std::make_unique<FloatingPanel>(style);
    Theme::force(m_caption.get(), true);
    auto* reason = label(m_dictation.failureMessage(), Font{11.5}.medium(), DesignTokens::hudInkMuted);
    m_caption->setContent(box(reason->lineLimit(3)->centered()->maxWidth(captionMaxWidth))->padding(12, 7));
    placeCaption();
    m_caption->fadeIn();
}

void DictationHUDPanel::placeCaption() {
    if (!m_caption)
        return;
    QRect rect{{}, m_caption->fittingSize()};
    rect.moveCenter(contentRect().center());
    rect.moveBottom(contentRect().top() - captionGap);
    m_caption->setContentRect(clampedToVisibleFrame(rect));
}

} // namespace tolva
