#include "dictation/views/DictationButton.h"

#include "dictation/DictationController.h"
#include "ui/Kit.h"

namespace tolva {
namespace {

using namespace DesignTokens;
using State = DictationController::State;

constexpr qreal glyphSize = 16;
constexpr qreal groundRadius = 6;
constexpr qreal pulseGrowth = 0.08;
constexpr Curve pulseCurve = Curve::easeInOut(600ms);
constexpr Curve settleCurve = Curve::easeInOut(200ms);

} // namespace

DictationButton::DictationButton(const DictationController& dictation, Action action)
    : Button(std::move(action)), m_dictation(dictation), m_pulse(0, [this](qreal phase) {
          iconView()->glyphSize(glyphSize * (1 + pulseGrowth * phase));
          update();
      }) {
    symbol("mic.badge.sparkles.fill", glyphSize)->frame(28, 28)->cornerRadius(groundRadius)->disabledOpacity(1);
    follow(&dictation, &DictationController::stateChanged, this, [this] { refresh(); });
}

void DictationButton::refresh() {
    const State state = m_dictation.state();
    if (state == State::recording)
        symbol("stop.fill")->foreground(danger)->help("Stop dictation");
    else if (state == State::transcribing)
        symbol("waveform")->foreground(ink)->help("Transcribing…");
    else
        symbol("mic.badge.sparkles.fill")
            ->foreground(secondaryInk)
            ->help(state == State::failed ? m_dictation.failureMessage() : "Dictation");
    enabled(state != State::transcribing);

    m_isRecording = state == State::recording;
    fill(Color::clear, m_isRecording ? Color::clear : controlFill);
    if (m_isRecording)
        pulseTo(1);
    else if (m_pulse.isAnimating())
        m_pulse.animateTo(0, settleCurve);
}

void DictationButton::pulseTo(qreal phase) {
    m_pulse.animateTo(phase, pulseCurve, [this, phase] { pulseTo(1 - phase); });
}

void DictationButton::paintEvent(QPaintEvent* event) {
    if (m_isRecording) {
        // A widget cannot paint outside itself, so the ground swells up to its edge rather than from it.
        const qreal inset = (1 - m_pulse.value()) * pulseGrowth * width() / 2;
        Painter{this}.fillRounded(QRectF{rect()}.adjusted(inset, inset, -inset, -inset), groundRadius,
                                  danger.opacity(0.15));
    }
    Button::paintEvent(event);
}

} // namespace tolva
