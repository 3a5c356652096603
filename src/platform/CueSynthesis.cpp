#include "platform/CueSynthesis.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

namespace tolva {
namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

/// One strike: a chime, or a click of noise around the same pitch.
struct Note {
    enum class Timbre { chime, click };

    Seconds start;
    double hertz;
    Seconds length;
    double loudness;
    Timbre timbre = Timbre::chime;
};

constexpr double c5 = 523.25;
constexpr double d5 = 587.33;
constexpr double e5 = 659.26;
constexpr double g5 = 783.99;
constexpr double a5 = 880.00;

// Starts rise and stops fall; dictation has two notes and recording three.
std::vector<Note> score(SoundCue cue) {
    constexpr auto click = Note::Timbre::click;
    switch (cue) {
    case SoundCue::dictationStart: return {{0ms, d5, 140ms, 0.22}, {60ms, a5, 180ms, 0.22}};
    case SoundCue::dictationStop: return {{0ms, a5, 140ms, 0.20}, {60ms, d5, 200ms, 0.22}};
    case SoundCue::recordingStart: return {{0ms, c5, 180ms, 0.2}, {75ms, e5, 180ms, 0.2}, {150ms, g5, 280ms, 0.22}};
    case SoundCue::recordingStop: return {{0ms, g5, 180ms, 0.2}, {75ms, e5, 180ms, 0.2}, {150ms, c5, 320ms, 0.22}};
    case SoundCue::screenshotShutter:
        return {{0ms, 3200, 45ms, 0.5, click},
                {0ms, 190, 50ms, 0.15},
                {70ms, 2100, 80ms, 0.5, click},
                {70ms, 140, 80ms, 0.18}};
    }
    return {};
}

size_t sampleCount(Seconds duration) {
    return static_cast<size_t>(duration.count() * cueSampleRate);
}

/// Rises quickly and dies away to exactly nothing, so that neither end pops.
double envelope(Seconds time, const Note& note) {
    const Seconds attack = note.timbre == Note::Timbre::chime ? 5ms : 1ms;
    const double progress = time / note.length;
    return std::min(1.0, time / attack) * std::exp(-3 * progress) * (1 - progress);
}

double chime(double phase) {
    return std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase);
}

/// White noise through a state-variable band-pass filter.
class BandNoise {
public:
    explicit BandNoise(double hertz) : m_tuning(2 * std::sin(std::numbers::pi * hertz / cueSampleRate)) {}

    double next() {
        m_low += m_tuning * m_band;
        m_band += m_tuning * (std::uniform_real_distribution(-1.0, 1.0)(m_random) - m_low - m_band);
        return m_band;
    }

private:
    std::minstd_rand m_random;
    double m_tuning;
    double m_low = 0;
    double m_band = 0;
};

void mixIn(const Note& note, std::vector<float>& samples) {
    const size_t first = sampleCount(note.start);
    const size_t count = sampleCount(note.length);
    samples.resize(std::max(samples.size(), first + count));
    BandNoise noise(note.hertz);
    for (size_t index = 0; index < count; ++index) {
        const Seconds time{static_cast<double>(index) / cueSampleRate};
        const double phase = 2 * std::numbers::pi * note.hertz * time.count();
        const double wave = note.timbre == Note::Timbre::chime ? chime(phase) : noise.next();
        samples[first + index] += static_cast<float>(note.loudness * envelope(time, note) * wave);
    }
}

} // namespace

std::vector<float> synthesize(SoundCue cue) {
    std::vector<float> samples;
    for (const Note& note : score(cue))
        mixIn(note, samples);
    return samples;
}

} // namespace tolva
