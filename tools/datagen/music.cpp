/*
 * Synthesises a 32-bar loop in float stereo at 44.1 kHz by rendering two copies back to back and
 * keeping only the second. Notes and echoes that ring past the end of the first copy are then
 * already present at the start of the kept one. Each part fills its own buffers, filters them and
 * mixes them into one Stereo. The song's shape comes from the bar or phrase index taken modulo the
 * loop: phrase 2 uses the B chords and tune, and the first eight bars are quieter. write_music
 * then saturates the kept slice, normalises it and encodes it as Ogg Vorbis.
 */
#include "tools/datagen/music.h"

#include <array>
#include <numbers>
#include <vector>

#include "tools/datagen/sound_files.h"
#include "tools/datagen/synth.h"

namespace datagen {
namespace {

constexpr int kRate = 44100;
constexpr float kBeat = 0.5f;  // 120 beats a minute
constexpr float kBar = 4 * kBeat;
constexpr int kBars = 32;  // 64 seconds
// One loop is 32 bars of 2 s, 64 s; write_music renders twice that.
constexpr float kLoop = kBars * kBar;

// Note numbers here are semitones, 12 to the octave, turned into hertz by note_hz.
struct Chord {
    int root;                  // bass note
    std::array<int, 4> tones;  // pad voicing
};

constexpr Chord kAm{45, {57, 60, 64, 69}};
constexpr Chord kF{41, {53, 57, 60, 65}};
constexpr Chord kC{48, {55, 60, 64, 67}};
constexpr Chord kG{43, {55, 59, 62, 67}};
constexpr Chord kE{40, {56, 59, 64, 68}};
constexpr Chord kEm{40, {55, 59, 64, 67}};

// Eight-bar phrases: A, A with the tune, B with its tune, A with the tune; the last chord
// leads back to the first.
constexpr std::array<Chord, 8> kPhraseA = {kAm, kF, kC, kG, kAm, kF, kC, kE};
constexpr std::array<Chord, 8> kPhraseB = {kF, kG, kEm, kAm, kF, kG, kC, kE};

// bar must be 0 to 31; only phrase 2, bars 16 to 23, uses kPhraseB, so bar 19 gives kPhraseB[3],
// kAm.
const Chord& chord_of_bar(int bar) {
    const int phrase = bar / 8;
    return phrase == 2 ? kPhraseB[bar % 8] : kPhraseA[bar % 8];
}

// Beats count from the start of the 8-bar phrase, so they run 0 to 31.
struct Note {
    float beat;    // start within the phrase, in beats
    float length;  // in beats
    int pitch;
};

// The tune of phrase A, then of phrase B (32 beats each).
const std::vector<Note> kTuneA = {
    {0, 1, 76},     {1, 0.5, 72},    {1.5, 0.5, 74}, {2, 1, 76},      {3, 1, 81},     {4, 1.5, 79},
    {5.5, 0.5, 77}, {6, 1, 76},      {7, 1, 72},     {8, 0.5, 74},    {8.5, 0.5, 76}, {9, 1, 79},
    {10, 1, 76},    {11, 1, 72},     {12, 2, 74},    {14, 1, 71},     {15, 1, 67},    {16, 1, 76},
    {17, 0.5, 81},  {17.5, 0.5, 79}, {18, 1, 76},    {19, 1, 72},     {20, 1, 77},    {21, 1, 81},
    {22, 1, 84},    {23, 1, 81},     {24, 1.5, 79},  {25.5, 0.5, 76}, {26, 1, 74},    {27, 1, 72},
    {28, 2, 71},    {30, 1, 68},     {31, 1, 71},
};
const std::vector<Note> kTuneB = {
    {0, 2, 81},    {2, 1, 79},      {3, 1, 77},  {4, 1.5, 79}, {5.5, 0.5, 74}, {6, 2, 71},  {8, 1, 76},
    {9, 1, 79},    {10, 1, 83},     {11, 1, 79}, {12, 3, 81},  {15, 1, 76},    {16, 1, 77}, {17, 1, 81},
    {18, 1.5, 84}, {19.5, 0.5, 81}, {20, 1, 83}, {21, 1, 86},  {22, 1, 83},    {23, 1, 79}, {24, 2, 84},
    {26, 1, 79},   {27, 1, 76},     {28, 1, 80}, {29, 1, 76},  {30, 1, 71},    {31, 1, 68},
};

// Every buffer gets one spare second of samples past the requested length, the same padding the
// parts use.
struct Stereo {
    Samples left, right;
    explicit Stereo(float seconds)
        : left(static_cast<size_t>(seconds * kRate) + kRate, 0.0f),
          right(static_cast<size_t>(seconds * kRate) + kRate, 0.0f) {}
    // A mono part placed between the speakers: pan -1 left, 0 centre, 1 right.
    void add(const Samples& mono, float gain, float pan) {
        // Centre gives 0.7 to each side; pan 0.3 gives 0.49 left and 0.91 right.
        mix_in(left, mono, kRate, 0.0f, gain * (1.0f - pan) * 0.7f);
        mix_in(right, mono, kRate, 0.0f, gain * (1.0f + pan) * 0.7f);
    }
    void add(const Samples& part_left, const Samples& part_right, float gain) {
        mix_in(left, part_left, kRate, 0.0f, gain);
        mix_in(right, part_right, kRate, 0.0f, gain);
    }
};

// An echo that bounces between the speakers `seconds` apart.
void ping_pong(Samples& left, Samples& right, float seconds, float feedback) {
    // left is updated before it is read delay samples later, so echoes keep crossing sides,
    // falling by feedback each time: 0.35, then 0.1225.
    const size_t delay = static_cast<size_t>(seconds * kRate);
    for (size_t i = delay; i < left.size(); ++i) {
        left[i] += right[i - delay] * feedback;
        right[i] += left[i - delay] * feedback;
    }
}

// Each part renders `passes` loops back to back, so the second loop starts with the tails of
// the first: cutting out the second loop gives a seamless one.
void pads(Stereo& mix, float seconds) {
    // Each chord tone gets four slightly detuned saws, two per side, which spreads the pad across
    // the speakers.
    Samples left(static_cast<size_t>(seconds * kRate) + kRate, 0.0f), right = left;
    for (int bar = 0; bar * kBar < seconds; ++bar) {
        const Chord& chord = chord_of_bar(bar % kBars);
        const float at = bar * kBar;
        for (int tone : chord.tones) {
            const float hz = note_hz(static_cast<float>(tone));
            auto level = [](float t) { return 0.06f * swell(t, 0.35f, kBar - 0.1f, 0.7f); };
            // Notes outlast the bar by 0.7 s, the swell's release, so each chord fades under the
            // next.
            const float length = kBar + 0.7f;
            add_tone(
                left, kRate, at, length, Wave::Saw, [hz](float) { return hz * 0.996f; }, level);
            add_tone(
                left, kRate, at, length, Wave::Saw, [hz](float) { return hz * 1.002f; }, level, 0.3f);
            add_tone(
                right, kRate, at, length, Wave::Saw, [hz](float) { return hz * 1.004f; }, level, 0.6f);
            add_tone(
                right, kRate, at, length, Wave::Saw, [hz](float) { return hz * 0.998f; }, level, 0.9f);
        }
    }
    // A slowly breathing filter keeps the pads soft and moving; four breaths a loop, so the
    // loop's end meets its start.
    auto corner = [](float t) {
        // The corner moves between 400 and 1400 Hz over a 16 s period, so it completes exactly
        // four cycles in 64 s.
        return 900.0f + 500.0f * std::sin(2.0f * std::numbers::pi_v<float> * t / (kLoop / 4.0f));
    };
    low_pass(left, kRate, corner);
    low_pass(right, kRate, corner);
    mix.add(left, right, 1.0f);
}

void bass(Stereo& mix, float seconds) {
    Samples line(static_cast<size_t>(seconds * kRate) + kRate, 0.0f);
    // Eighth notes: root, root, octave, root, and a little push before the next bar.
    const std::array<int, 8> pattern = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int bar = 0; bar * kBar < seconds; ++bar) {
        const Chord& chord = chord_of_bar(bar % kBars);
        for (int e = 0; e < 8; ++e) {
            const float hz = note_hz(static_cast<float>(chord.root + pattern[e]));
            // Eighths are 0.25 s apart, so e = 7 starts 1.75 s into the bar.
            const float at = bar * kBar + e * kBeat * 0.5f;
            auto level = [](float t) { return pluck(t, 0.004f, 0.16f); };
            add_tone(
                line, kRate, at, 0.45f, Wave::Saw, [hz](float) { return hz; }, level);
            // A sine an octave below at 1.2 times the saw's level gives the bass its weight.
            add_tone(
                line, kRate, at, 0.45f, Wave::Sine, [hz](float) { return hz * 0.5f; },
                [level](float t) { return 1.2f * level(t); });
        }
    }
    low_pass(line, kRate, [](float) { return 650.0f; });
    mix.add(line, 0.26f, 0.0f);
}

// Sixteenth-note arpeggio over the chord, bouncing between the speakers, with an echo.
void arpeggio(Stereo& mix, float seconds) {
    Samples left(static_cast<size_t>(seconds * kRate) + kRate, 0.0f), right = left;
    // Indices into the chord's four tones, rising then falling, played an octave above the pad.
    const std::array<int, 8> order = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar * kBar < seconds; ++bar) {
        const Chord& chord = chord_of_bar(bar % kBars);
        for (int s = 0; s < 16; ++s) {
            const float hz = note_hz(static_cast<float>(chord.tones[order[s % 8]] + 12));
            // Sixteenths are 0.125 s apart; even ones go left and odd ones right, with the first
            // of each beat accented.
            const float at = bar * kBar + s * kBeat * 0.25f;
            const float accent = s % 4 == 0 ? 1.0f : 0.7f;
            Samples& side = s % 2 == 0 ? left : right;
            add_bell(side, kRate, at, 0.3f, hz, 2.0f, 0.6f,
                     [accent](float t) { return 0.14f * accent * pluck(t, 0.002f, 0.07f); });
        }
    }
    // 0.375 s is three sixteenths.
    ping_pong(left, right, 0.75f * kBeat, 0.35f);  // three sixteenths late
    mix.add(left, right, 1.0f);
}

// The tune: a soft square lead with vibrato and an echo; silent in the first phrase.
void melody(Stereo& mix, float seconds) {
    Samples lead(static_cast<size_t>(seconds * kRate) + kRate, 0.0f);
    // Phrases are 16 s long; in the second render phrase 4 is silent again, matching the loop's
    // start.
    for (int phrase = 0; phrase * 8 * kBar < seconds; ++phrase) {
        const int in_loop = phrase % 4;
        if (in_loop == 0) continue;
        const std::vector<Note>& tune = in_loop == 2 ? kTuneB : kTuneA;
        for (const Note& note : tune) {
            const float hz = note_hz(static_cast<float>(note.pitch));
            const float at = phrase * 8 * kBar + note.beat * kBeat;
            // Shortening each note by 0.04 s separates repeated pitches; the sound runs 0.15 s
            // longer to leave room for the 0.12 s release.
            const float held = note.length * kBeat - 0.04f;
            auto freq = [hz](float t) {
                // Vibrato of 0.6% at 33 rad/s, about 5.25 Hz, fading in over the first third of a
                // second.
                return hz * (1.0f + 0.006f * std::sin(33.0f * t) * std::min(t * 3.0f, 1.0f));
            };
            auto level = [held](float t) {
                // Besides the swell, long notes sink by up to a quarter over 1.5 s.
                return 0.16f * swell(t, 0.015f, held, 0.12f) * (1.0f - 0.25f * std::min(t / 1.5f, 1.0f));
            };
            add_tone(lead, kRate, at, held + 0.15f, Wave::Square, freq, level);
            // A triangle an octave up at half level brightens the square.
            add_tone(
                lead, kRate, at, held + 0.15f, Wave::Triangle, [freq](float t) { return freq(t) * 2.0f; },
                [level](float t) { return 0.5f * level(t); });
        }
    }
    low_pass(lead, kRate, [](float) { return 2800.0f; });
    Samples left = lead, right = lead;
    ping_pong(left, right, 1.5f * kBeat, 0.3f);  // a dotted quarter late
    mix.add(left, right, 0.9f);
}

void drums(Stereo& mix, float seconds) {
    Samples kit(static_cast<size_t>(seconds * kRate) + kRate, 0.0f);
    Samples hats = kit;
    // A fixed seed makes the noise identical on every run; kit and hats draw from one generator in
    // call order.
    Rng rng(533);
    for (int bar = 0; bar * kBar < seconds; ++bar) {
        // The first eight bars of each loop have no snare, no extra kick and softer hats.
        const bool quiet = (bar % kBars) < 8;
        for (int beat = 0; beat < 4; ++beat) {
            const float at = bar * kBar + beat * kBeat;
            if (beat % 2 == 0 || (!quiet && beat == 3 && bar % 2 == 1)) {
                // Outside quiet bars, odd bars add a kick half a beat after beat 3, 1.75 s in; the
                // kick's pitch falls from 135 Hz toward 45 Hz.
                const float kick_at = beat == 3 ? at + kBeat * 0.5f : at;
                add_tone(
                    kit, kRate, kick_at, 0.3f, Wave::Sine,
                    [](float t) { return 45.0f + 90.0f * std::exp(-t * 30.0f); },
                    [](float t) { return 0.9f * pluck(t, 0.002f, 0.1f); });
            }
            // Snare on beats 1 and 3: high-passed noise plus a falling triangle.
            if (!quiet && beat % 2 == 1) {
                add_noise(kit, kRate, at, 0.25f, rng, 7000.0f, 900.0f,
                          [](float t) { return 0.45f * pluck(t, 0.001f, 0.06f); });
                add_tone(
                    kit, kRate, at, 0.12f, Wave::Triangle, [](float t) { return 220.0f - 300.0f * t; },
                    [](float t) { return 0.3f * pluck(t, 0.001f, 0.03f); });
            }
            const float level = quiet ? 0.12f : 0.2f;
            // One hat on every off-beat, panned slightly right below.
            add_noise(hats, kRate, at + kBeat * 0.5f, 0.06f, rng, 12000.0f, 6000.0f,
                      [level](float t) { return level * pluck(t, 0.001f, 0.015f); });
        }
    }
    mix.add(kit, 0.55f, 0.0f);
    mix.add(hats, 0.5f, 0.3f);
}

}  // namespace

bool write_music(const std::string& path) {
    const float seconds = 2.0f * kLoop;
    Stereo mix(seconds);
    pads(mix, seconds);
    bass(mix, seconds);
    arpeggio(mix, seconds);
    melody(mix, seconds);
    drums(mix, seconds);

    // Both are 2,822,400 samples, so the slice is exactly the second loop and ends well inside the
    // padded buffers.
    const size_t from = static_cast<size_t>(kLoop * kRate);
    const size_t count = static_cast<size_t>(kLoop * kRate);
    Samples left(mix.left.begin() + from, mix.left.begin() + from + count);
    Samples right(mix.right.begin() + from, mix.right.begin() + from + count);
    saturate(left, 1.2f);
    saturate(right, 1.2f);
    // The peak is measured after saturation so normalising leaves it at 0.8.
    float most = 0.0f;
    for (size_t i = 0; i < count; ++i) most = std::max({most, std::fabs(left[i]), std::fabs(right[i])});
    for (size_t i = 0; i < count; ++i) {
        left[i] *= 0.8f / most;
        right[i] *= 0.8f / most;
    }
    // 0.2 is the Vorbis VBR quality passed to the encoder.
    return write_ogg(path, left, right, kRate, 0.2f);
}

}  // namespace datagen
