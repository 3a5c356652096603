#include "overlay/OverlayPresenter.h"

#include "ui/FloatingPanel.h"
#include "ui/Screens.h"

#include <QCursor>

namespace tolva {
namespace {

constexpr Curve resizeCurve = Curve::easeInOut(180ms);

} // namespace

OverlayPresenter::OverlayPresenter() = default;
OverlayPresenter::~OverlayPresenter() = default;

void OverlayPresenter::show(std::unique_ptr<FloatingPanel> panel, OverlayPlacement placement) {
    m_panel = std::move(panel);
    m_placement = placement;
    m_userHasMoved = false;
    reposition();
    m_panel->fadeIn();

    QObject::connect(m_panel.get(), &FloatingPanel::movedByUser, [this] { m_userHasMoved = true; });
    QObject::connect(m_panel.get(), &FloatingPanel::fittingSizeChanged, [this] { followContent(); });
}

void OverlayPresenter::reposition() {
    if (!m_panel || m_userHasMoved)
        return;
    const QPoint pointer = QCursor::pos();
    const QRect visibleFrame = visibleFrameAt(pointer);
    const QRect frame = m_placement.frameAtPointer(pointer, fitContent(visibleFrame), visibleFrame);
    m_targetSize = frame.size();
    m_panel->setContentRect(frame);
}

void OverlayPresenter::animateToContent() {
    if (const auto frame = takeResizedFrame())
        m_panel->animateContentRect(*frame, resizeCurve);
}

Task<> OverlayPresenter::dismiss(std::stop_token stop) {
    if (m_panel) {
        const Completion<> faded;
        m_panel->fadeOut([faded] { faded.resolve(); });
        co_await faded.wait(stop);
    }
    teardown();
}

void OverlayPresenter::teardown() {
    m_panel.reset();
}

void OverlayPresenter::followContent() {
    if (const auto frame = takeResizedFrame())
        m_panel->setContentRect(*frame);
}

/// Tells the content how much room this screen has, and gives the size that it then asks for.
QSize OverlayPresenter::fitContent(const QRect& visibleFrame) {
    m_panel->content()->setMinimumSize(m_placement.minimumSize);
    m_panel->content()->setMaximumSize(m_placement.maximumSize(visibleFrame));
    return m_panel->fittingSize();
}

/// The frame for the content's present size; nothing when the panel has that size or is on its way there.
std::optional<QRect> OverlayPresenter::takeResizedFrame() {
    if (!m_panel)
        return std::nullopt;
    const QRect current = m_panel->contentRect();
    const QRect visibleFrame = visibleFrameAt(current.center());
    const QRect frame = m_placement.frameAtCorner(current.topLeft(), fitContent(visibleFrame), visibleFrame);
    if (std::exchange(m_targetSize, frame.size()) == frame.size())
        return std::nullopt;
    return frame;
}

} // namespace tolva
