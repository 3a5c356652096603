#include "dictation/views/DictationHUDView.h"

#include "core/Dates.h"
#include "dictation/DictationController.h"
#include "dictation/views/Waveform.h"
#include "platform/GlobalHotkeyManager.h"
#include "ui/Kit.h"
#include "ui/ViewSwitcher.h"

#include <QFontMetricsF>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr int standardWidth = 188;
constexpr Font titleText = Font{12.5}.semibold();
constexpr Font subtitleText = Font{10.5}.medium();

constexpr Curve revealCurve = Curve::easeOut(180ms);
constexpr Curve confirmationCurve = Curve::easeOut(160ms);
constexpr Curve atOnce = Curve::linear(0ms);
constexpr auto timerInterval = 500ms;

struct OutcomeLook {
    const char* symbol;
    Color accent;
    const char* title;
    const char* subtitle = nullptr;
};

OutcomeLook lookOf(DictationOutcome outcome) {
    switch (outcome) {
    case DictationOutcome::inserted: return {"checkmark", success, "Inserted"};
    case DictationOutcome::copied:
        return {"doc.on.clipboard.fill", Color::white, "Copied", "Paste it wherever you like"};
    case DictationOutcome::copiedInstead:
        return {"doc.on.clipboard.fill", warning, "Copied instead", "Nothing to paste into here"};
    }
    Q_UNREACHABLE();
}

Button* circleControl(const QString& symbol, const QString& tooltip, const Action& action) {
    return iconButton(symbol, 11, tooltip, action)->frame(28, 28)->cornerRadius(capsuleRadius);
}

Button* outlineControl(const QString& symbol, const QString& tooltip, const Action& action) {
    return circleControl(symbol, tooltip, action)
        ->fill(Color::white.opacity(0.08), Color::white.opacity(0.14))
        ->foreground(hudInkMuted);
}

Button* filledControl(const QString& symbol, Color tint, const QString& tooltip, const Action& action) {
    return circleControl(symbol, tooltip, action)->fill(tint.opacity(0.9), tint)->foreground(Color::black);
}

Surface* controlRow(Button* left, QWidget* middle, Button* right) {
    return hstack(10, {left, box(middle)->fillWidth(), right})->padding(8, 0);
}

Label* timerLabel(const DictationController& dictation) {
    Label* view = label({}, Font{13}.semibold().rounded(), hudInk)->monospacedDigits();
    auto* timer = new QTimer{view};
    timer->start(timerInterval);
    follow(timer, &QTimer::timeout, view, [view, &dictation] {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        view->setText(Dates::clockText(std::chrono::seconds{dictation.recordingStartDate().value_or(now).secsTo(now)}));
    });
    return view;
}

/// Names the dictation shortcut after what it does at that moment.
QString withShortcut(const QString& tooltip) {
    const auto shortcut = KeyboardShortcuts::shared().shortcut(hotkeys::toggleDictation);
    return shortcut ? tooltip + " · " + shortcut->displayText() : tooltip;
}

Surface* outcomeRow(DictationOutcome outcome) {
    const OutcomeLook look = lookOf(outcome);
    auto* badge =
        box(icon(look.symbol, 11, look.accent))->frame(26, 26)->fill(look.accent.opacity(0.16), capsuleRadius);
    auto* subtitle = look.subtitle ? label(look.subtitle, subtitleText, hudInkMuted) : nullptr;
    return hstack(12, {badge, vstack(1, {label(look.title, titleText, hudInk), subtitle})})->padding({12, 0, 14, 0});
}

} // namespace

int DictationHUDView::preferredWidth(std::optional<DictationOutcome> outcome) {
    if (!outcome)
        return standardWidth;
    constexpr int aroundTheText = 66;
    const OutcomeLook look = lookOf(*outcome);
    return aroundTheText + qCeil(std::max(QFontMetricsF{titleText}.horizontalAdvance(look.title),
                                          QFontMetricsF{subtitleText}.horizontalAdvance(look.subtitle)));
}

DictationHUDView::DictationHUDView(const DictationController& dictation, DictationHUDActions actions)
    : m_dictation(dictation), m_actions(std::move(actions)), m_switcher(new ViewSwitcher) {
    add(m_switcher)->alignment(Qt::AlignCenter)->onHover([this](bool isHovering) {
        m_isHovering = isHovering;
        m_isConfirmingCancel &= isHovering;
        refresh(revealCurve);
    });
    follow(&dictation, &DictationController::stateChanged, this, [this] { refresh(atOnce); });
}

void DictationHUDView::setOutcome(DictationOutcome outcome) {
    m_outcome = outcome;
    refresh(revealCurve);
}

DictationHUDView::Layout DictationHUDView::wantedLayout() const {
    if (m_outcome)
        return Layout::outcome;
    switch (m_dictation.state()) {
    case DictationController::State::transcribing: return Layout::transcribing;
    case DictationController::State::failed: return Layout::failed;
    case DictationController::State::idle:
        // The transcript is on its way to its application, or the display is about to go.
        if (m_layout == Layout::transcribing || m_layout == Layout::failed)
            return *m_layout;
        break;
    case DictationController::State::recording: break;
    }
    if (m_isConfirmingCancel)
        return Layout::confirmation;
    return m_isHovering ? Layout::controls : Layout::waveform;
}

void DictationHUDView::refresh(Curve curve) {
    const Layout layout = wantedLayout();
    if (std::exchange(m_layout, layout) != layout)
        m_switcher->setView(makeView(layout)->frame(preferredWidth(m_outcome), capsuleHeight),
                            {.scale = layout == Layout::outcome ? 0.96 : 1}, curve);
}

void DictationHUDView::setConfirmingCancel(bool isConfirming) {
    m_isConfirmingCancel = isConfirming;
    refresh(confirmationCurve);
}

Surface* DictationHUDView::makeView(Layout layout) {
    switch (layout) {
    case Layout::waveform: return box(new Waveform{[this] { return m_dictation.audioLevel(); }});
    case Layout::controls:
        return controlRow(outlineControl("xmark", "Cancel · esc", [this] { setConfirmingCancel(true); }),
                          timerLabel(m_dictation),
                          filledControl("checkmark", Color::white, withShortcut("Stop & insert"), m_actions.onStop));
    case Layout::confirmation:
        return controlRow(outlineControl("arrow.clockwise", "Start over",
                                         [this] {
                                             setConfirmingCancel(false);
                                             m_actions.onRestart();
                                         }),
                          label("Discard?", titleText, hudInk),
                          filledControl("trash.fill", danger, "Discard recording", m_actions.onCancel));
    case Layout::transcribing:
        return box(hstack(8, {spinner(14, Color::white), label("Transcribing…", titleText.medium(), hudInkMuted)}));
    case Layout::failed: {
        // Escape leaves kept audio alone, and the shortcut retries it.
        const bool canRetry = m_dictation.canRetry();
        return controlRow(
            outlineControl("xmark", canRetry ? "Discard recording" : "Dismiss · esc", m_actions.onCancel),
            hstack(5, {icon("exclamationmark.triangle.fill", 10, warning), label("Failed", titleText, hudInk)}),
            filledControl("arrow.clockwise", Color::white,
                          canRetry ? withShortcut("Retry transcription") : "Retry transcription", m_actions.onRetry)
                ->enabled(canRetry));
    }
    case Layout::outcome: return outcomeRow(*m_outcome);
    }
    Q_UNREACHABLE();
}

} // namespace tolva
