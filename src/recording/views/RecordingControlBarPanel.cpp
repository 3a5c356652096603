#include "recording/views/RecordingControlBarPanel.h"

#include "core/Dates.h"
#include "recording/RecordingController.h"
#include "recording/RecordingTexts.h"
#include "recording/views/Placement.h"
#include "ui/Alert.h"
#include "ui/Kit.h"
#include "ui/Screens.h"

namespace tolva {

namespace {

constexpr int barWidth = 64;
constexpr int collapsedHeight = 131;
constexpr int expandedHeight = 296;
constexpr int lowerGroupHeight = 185;
constexpr int spacing = 12;
constexpr Curve revealCurve = Curve::easeInOut(220ms);
constexpr Color restingInk = Color::primary.opacity(0.75);

constexpr PanelStyle barStyle{
    .cornerRadius = barWidth / 2.0, .border = DesignTokens::rule, .isDraggable = true, .fade = Curve::easeInOut(200ms)};
constexpr Curve fadeOutCurve = Curve::easeInOut(150ms);

Button* controlBarButton(const QString& symbol, const QString& tooltip, Action action) {
    return iconButton(symbol, 17, tooltip, std::move(action))
        ->frame(34, 34)
        ->cornerRadius(capsuleRadius)
        ->fill(Color::clear, DesignTokens::softFill)
        ->foreground(restingInk, Color::primary);
}

} // namespace

RecordingControlBarPanel::RecordingControlBarPanel(RecordingController& controller)
    : FloatingPanel(barStyle), m_controller(controller), m_reveal(0, [this](qreal amount) { showReveal(amount); }) {
    setWindowTitle("Recording controls");

    // The column keeps its whole height, and the viewport cuts it off where the pill ends.
    auto* viewport = new QWidget;
    vstack(spacing, {makeTopGroup(), makeLowerGroup()})
        ->alignment(Qt::AlignHCenter | Qt::AlignTop)
        ->padding(0, 14)
        ->frame(barWidth, expandedHeight)
        ->setParent(viewport);
    setContent(viewport);

    const RecordingRegion recorded = controller.currentRegion().value_or(RecordingRegion{});
    const QRect region = recorded.globalRect();
    setContentRect(
        controlBarRect({barWidth, collapsedHeight}, expandedHeight, region, visibleFrameAt(region.center())));
    showReveal(0);
    follow(&controller, &RecordingController::changed, this, [this] { refresh(); });
    connect(&controller, &RecordingController::displayMoved, this, &RecordingControlBarPanel::moveBy);
}

void RecordingControlBarPanel::dismiss(Action done) {
    m_question.cancel();
    m_controller.disconnect(this);
    PanelStyle style = panelStyle();
    style.fade = fadeOutCurve;
    style.ignoresPointer = true;
    setPanelStyle(style);
    fadeOut(std::move(done));
}

QWidget* RecordingControlBarPanel::makeTopGroup() {
    m_stopSquare = box()->cornerRadius(4)->frame(15, 15);
    Button* stop = button(m_stopSquare, [this] { m_controller.stop(); })
                       ->help("Stop — the link is already on your clipboard")
                       ->fill(DesignTokens::softFill)
                       ->cornerRadius(capsuleRadius)
                       ->frame(44, 44);
    m_time = label({}, Font{12}.semibold().monospaced())->fixedHeight(15);
    return vstack(spacing, {stop, m_time})->alignment(Qt::AlignHCenter);
}

QWidget* RecordingControlBarPanel::makeLowerGroup() {
    m_pauseButton =
        controlBarButton({}, {}, [this] { m_controller.isPaused() ? m_controller.resume() : m_controller.pause(); });
    Button* startOver =
        controlBarButton("arrow.counterclockwise", "Start over — throws away what has been recorded so far",
                         [this] { m_controller.startOver(); });
    Button* discard = controlBarButton("trash", "Discard this recording", [this] {
                          confirmDiscard(m_question.restart());
                      })->foreground(restingInk, Color::red);
    QWidget* divider = box()->fill(DesignTokens::softFill)->frame(28, 1);
    m_cameraButton = controlBarButton({}, {}, [this] { m_controller.toggleCamera(); });
    m_controls =
        vstack(spacing, {m_pauseButton, startOver, discard, divider, m_cameraButton})->alignment(Qt::AlignHCenter);
    m_revealHint = box(icon("chevron.up", 15, Color::primary.opacity(0.5)))
                       ->frame(barWidth, 20)
                       ->help("Hover for pause, restart, discard and camera")
                       ->passive();
    return zstack({m_controls, m_revealHint})
        ->alignment(Qt::AlignHCenter | Qt::AlignTop)
        ->fixedHeight(lowerGroupHeight);
}

void RecordingControlBarPanel::refresh() {
    const bool isPaused = m_controller.isPaused();
    const bool isCameraOn = m_controller.isCameraOn();
    m_stopSquare->fill(isPaused ? Color::secondary : Color::red);
    m_time->setText(Dates::clockText(std::chrono::floor<std::chrono::seconds>(m_controller.elapsed())));
    m_time->color(isPaused ? Color::secondary : Color::primary)->help(RecordingTexts::statsText(m_controller.stats()));
    m_pauseButton->symbol(isPaused ? "play.fill" : "pause.fill")->help(isPaused ? "Resume" : "Pause");
    m_cameraButton->symbol(isCameraOn ? "camera.fill" : "camera.slash.fill")
        ->foreground(isCameraOn ? DesignTokens::accent : restingInk, isCameraOn ? DesignTokens::accent : Color::primary)
        ->help(isCameraOn ? "Turn the camera bubble off" : "Show your camera in the recording");

    const bool isExpanded = m_isHovered || isPaused;
    m_controls->setAttribute(Qt::WA_TransparentForMouseEvents, !isExpanded);
    if (m_reveal.target() != qreal(isExpanded))
        m_reveal.animateTo(isExpanded, revealCurve);
}

void RecordingControlBarPanel::showReveal(qreal amount) {
    m_controls->opacity(amount);
    m_revealHint->opacity(1 - amount);
    const int height = qRound(std::lerp(collapsedHeight, expandedHeight, amount));
    setContentRect({contentRect().topLeft(), QSize{barWidth, height}});
}

bool RecordingControlBarPanel::event(QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        m_isHovered = event->type() == QEvent::Enter;
        if (!isFadingOut())
            refresh();
    }
    return FloatingPanel::event(event);
}

Task<> RecordingControlBarPanel::confirmDiscard(std::stop_token stop) {
    const Alert question{"Discard this recording?",
                         "Everything recorded so far is deleted. This cannot be undone.",
                         {{"Discard", Alert::Role::destructive}, {"Cancel", Alert::Role::cancel}}};
    if ((co_await ask(question, nullptr, stop)).button == 0)
        m_controller.discard();
}

} // namespace tolva
