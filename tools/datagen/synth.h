// Sound building blocks: oscillators, envelopes, noise and filters over float sample buffers.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/datagen/rng.h"

namespace datagen {

using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

// One oscillator sample at phase 0..1; `step` is the phase advance per sample, used to
// round off the jumps of square and saw waves so that they do not alias.
float oscillator(Wave wave, float phase, float step);

// Frequency in hertz of a note: 69 is A4 (440 Hz), one step per semitone.
inline float note_hz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// Envelope: linear attack to 1, then exponential decay with time constant `tau`.
inline float pluck(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Envelope: attack, hold at 1 until `hold`, then a linear release to 0.
inline float swell(float t, float attack, float hold, float release) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    if (t < hold) return 1.0f;
    return std::max(0.0f, 1.0f - (t - hold) / release);
}

// Adds a tone from `start` seconds for `length` seconds. freq(t) gives hertz and level(t) the
// amplitude, t counted from the tone's start.
template <class Freq, class Level>
void add_tone(Samples& out, int rate, float start, float length, Wave wave, Freq freq, Level level,
              float phase = 0.0f) {
    const int first = static_cast<int>(start * rate);
    const int count = static_cast<int>(length * rate);
    if (out.size() < static_cast<size_t>(first + count)) out.resize(first + count, 0.0f);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float step = freq(t) / rate;
        out[first + i] += oscillator(wave, phase, step) * level(t);
        phase += step;
        phase -= std::floor(phase);
    }
}

// Adds a bell by frequency modulation: the modulator at `ratio` times the pitch, its depth
// fading with the bell.
template <class Level>
void add_bell(Samples& out, int rate, float start, float length, float hz, float ratio, float depth,
              Level level) {
    const int first = static_cast<int>(start * rate);
    const int count = static_cast<int>(length * rate);
    if (out.size() < static_cast<size_t>(first + count)) out.resize(first + count, 0.0f);
    const float two_pi = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float a = level(t);
        const float mod = std::sin(two_pi * hz * ratio * t) * depth * a;
        out[first + i] += std::sin(two_pi * hz * t + mod) * a;
    }
}

// Adds white noise shaped by level(t), coloured by a low-pass and a high-pass corner (hertz).
template <class Level>
void add_noise(Samples& out, int rate, float start, float length, Rng& rng, float low_pass, float high_pass,
               Level level) {
    const int first = static_cast<int>(start * rate);
    const int count = static_cast<int>(length * rate);
    if (out.size() < static_cast<size_t>(first + count)) out.resize(first + count, 0.0f);
    const float lp = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * low_pass / rate);
    const float hp = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * high_pass / rate);
    float low = 0.0f, slow = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        low += (rng.range(-1.0f, 1.0f) - low) * lp;
        slow += (low - slow) * hp;
        out[first + i] += (low - slow) * level(t);
    }
}

// Two-pole low-pass filter over the whole buffer; the corner may move: corner(seconds).
template <class Corner>
void low_pass(Samples& samples, int rate, Corner corner) {
    float a = 0.0f, b = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float k =
            1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * corner(static_cast<float>(i) / rate) / rate);
        a += (samples[i] - a) * k;
        b += (a - b) * k;
        samples[i] = b;
    }
}

// Adds `source` into `out` at `start` seconds with a gain.
void mix_in(Samples& out, const Samples& source, int rate, float start, float gain);
// Scales the buffer so that its largest magnitude is `peak`.
void normalise(Samples& samples, float peak);
// Soft saturation, for warmth and to keep peaks round.
void saturate(Samples& samples, float drive);
// Short fades at both ends so that no click starts or ends a sound.
void fade_ends(Samples& samples, int rate, float seconds);

}  // namespace datagen
