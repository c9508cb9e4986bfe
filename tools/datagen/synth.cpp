/*
 * Implements the oscillators and the whole-buffer helpers that go with the synthesis templates.
 * The square and saw waves get a polynomial correction at each jump, scaled by the per-sample
 * phase step.
 */
#include "tools/datagen/synth.h"

namespace datagen {
namespace {

// Polynomial correction around a jump of the wave at phase 0.
float blep(float phase, float step) {
    // The correction is nonzero only within one step of phase 0 or phase 1; a step of zero or less
    // turns it off.
    if (step <= 0.0f) return 0.0f;
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float oscillator(Wave wave, float phase, float step) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Square: {
            // half is the phase shifted by half a cycle, so the square's second jump, at 0.5, gets
            // the same correction with its sign reversed.
            const float half = phase + 0.5f - std::floor(phase + 0.5f);
            return (phase < 0.5f ? 1.0f : -1.0f) + blep(phase, step) - blep(half, step);
        }
        case Wave::Saw:
            return 2.0f * phase - 1.0f - blep(phase, step);
    }
    return 0.0f;
}

void mix_in(Samples& out, const Samples& source, int rate, float start, float gain) {
    const size_t first = static_cast<size_t>(start * rate);
    if (out.size() < first + source.size()) out.resize(first + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) out[first + i] += source[i] * gain;
}

void normalise(Samples& samples, float peak) {
    float most = 0.0f;
    for (float s : samples) most = std::max(most, std::fabs(s));
    if (most <= 0.0f) return;
    for (float& s : samples) s *= peak / most;
}

void saturate(Samples& samples, float drive) {
    // Dividing by tanh(drive) keeps an input of ±1 at ±1.
    for (float& s : samples) s = std::tanh(s * drive) / std::tanh(drive);
}

void fade_ends(Samples& samples, int rate, float seconds) {
    // The fade length is capped at half the buffer so the two fades never overlap: 3 ms at 22050
    // Hz gives 66 samples.
    const size_t n = std::min(samples.size() / 2, static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / n;
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

}  // namespace datagen
