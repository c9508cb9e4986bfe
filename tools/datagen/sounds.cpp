// The sound effects, each synthesised from oscillators, envelopes and noise, and the table
// that names their files.
#include "tools/datagen/sounds.h"

#include <cstdio>

#include "tools/datagen/music.h"
#include "tools/datagen/sound_files.h"

namespace datagen {
namespace {

// The sample rate shared by every effect. Each time argument below is in seconds and is multiplied
// by this to give a sample index, so 0.06 s is 1323 samples.
constexpr int kRate = 22050;

// Wraps a fixed value as a function of time, for the frequency, corner and level callbacks that
// the synth helpers call once per sample.
auto constant(float v) {
    return [v](float) { return v; };
}

// Cursor move: a short soft blip sliding up.
Samples cursor_move() {
    Samples s;
    // The pitch rises linearly, from 900 Hz at the start to 1620 Hz at the 0.06 s end.
    auto hz = [](float t) { return 900.0f + 12000.0f * t; };
    add_tone(s, kRate, 0.0f, 0.06f, Wave::Triangle, hz, [](float t) { return pluck(t, 0.002f, 0.018f); });
    // A quieter square layer on the same glide. Its shorter decay (0.012 against 0.018) makes it
    // die away before the triangle.
    add_tone(s, kRate, 0.0f, 0.06f, Wave::Square, hz,
             [](float t) { return 0.25f * pluck(t, 0.002f, 0.012f); });
    // The fixed 5 kHz low-pass runs after both layers are mixed, so it also softens the square's
    // upper harmonics.
    low_pass(s, kRate, constant(5000.0f));
    return s;
}

// Confirm or close: two bell notes a fifth apart.
Samples confirm() {
    Samples s;
    add_bell(s, kRate, 0.0f, 0.55f, note_hz(88), 2.0f, 1.2f,
             [](float t) { return 0.7f * pluck(t, 0.003f, 0.08f); });
    // The second bell comes in 0.065 s later; notes 88 and 95 are seven semitones apart in
    // note_hz.
    add_bell(s, kRate, 0.065f, 0.6f, note_hz(95), 2.0f, 1.2f, [](float t) { return pluck(t, 0.003f, 0.1f); });
    return s;
}

// A soft two-step pop.
Samples soft_pop() {
    Samples s;
    // The pitch steps from 660 Hz to 990 Hz at 0.05 s. The second call doubles both values to make
    // a quieter overtone.
    add_tone(
        s, kRate, 0.0f, 0.14f, Wave::Sine, [](float t) { return t < 0.05f ? 660.0f : 990.0f; },
        [](float t) { return pluck(t, 0.004f, 0.04f); });
    add_tone(
        s, kRate, 0.0f, 0.14f, Wave::Sine, [](float t) { return t < 0.05f ? 1320.0f : 1980.0f; },
        [](float t) { return 0.2f * pluck(t, 0.004f, 0.025f); });
    return s;
}

// The logo jingle: a rising arpeggio that settles on a shimmering major chord.
Samples jingle() {
    Samples s;
    // Arpeggio notes start 0.09 s apart, so the fourth starts at 0.27 s. Each is doubled an octave
    // lower (note - 12) by a triangle tone.
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.09f * i;
        add_bell(s, kRate, at, 0.5f, note_hz(notes[i]), 3.0f, 1.0f,
                 [](float t) { return 0.5f * pluck(t, 0.003f, 0.12f); });
        add_tone(s, kRate, at, 0.3f, Wave::Triangle, constant(note_hz(notes[i] - 12)),
                 [](float t) { return 0.35f * pluck(t, 0.005f, 0.1f); });
    }
    // The held chord comes in at 0.36 s, four steps of 0.09 s, right after the last arpeggio note.
    for (int i = 0; i < 4; ++i) {
        const float hz = note_hz(notes[i]);
        // Vibrato depth is 0.4 % of the pitch. The phase offset i keeps the four chord tones from
        // wavering in step.
        add_tone(
            s, kRate, 0.36f, 1.1f, Wave::Triangle,
            [hz, i](float t) { return hz * (1.0f + 0.004f * std::sin(30.0f * t + i)); },
            [](float t) { return 0.22f * swell(t, 0.02f, 0.4f, 0.7f); });
    }
    add_bell(s, kRate, 0.36f, 1.1f, note_hz(96), 3.5f, 1.5f,
             [](float t) { return 0.3f * pluck(t, 0.002f, 0.3f); });
    // A fixed seed makes the noise, and so the file, the same on every run.
    Rng rng(96);
    add_noise(s, kRate, 0.36f, 0.8f, rng, 9000.0f, 5000.0f,
              [](float t) { return 0.15f * pluck(t, 0.01f, 0.2f); });
    return s;
}

// Level bonus: an arpeggio of `steps` notes, longer for a bigger bonus.
Samples bonus(int steps) {
    Samples s;
    // scale holds seven notes, so steps must stay within 1..7; the wrappers pass 7, 5 and 3.
    const float scale[] = {72, 76, 79, 84, 88, 91, 96};
    for (int i = 0; i < steps; ++i) {
        const float at = 0.06f * i;
        const float hz = note_hz(scale[i]);
        // Only the final note rings on: its decay is 0.35 s instead of 0.08 s, and each tone lasts
        // three decays (1.05 s or 0.24 s).
        const float tail = i == steps - 1 ? 0.35f : 0.08f;
        add_tone(s, kRate, at, tail * 3.0f, Wave::Square, constant(hz),
                 [tail](float t) { return 0.22f * pluck(t, 0.003f, tail); });
        add_bell(s, kRate, at, tail * 3.0f, hz * 2.0f, 2.0f, 0.8f,
                 [tail](float t) { return 0.35f * pluck(t, 0.002f, tail); });
    }
    // Seeding with steps gives each bonus length its own noise, which is still the same on every
    // run.
    Rng rng(steps);
    // The sparkle starts one step after the last note begins: at 0.42 s for 7 steps, 0.18 s for 3.
    add_noise(s, kRate, 0.06f * steps, 0.5f, rng, 10000.0f, 6000.0f,
              [](float t) { return 0.12f * pluck(t, 0.005f, 0.12f); });
    low_pass(s, kRate, constant(7000.0f));
    return s;
}

// A rising whoosh of filtered noise.
Samples whoosh() {
    Samples s;
    Rng rng(4);
    add_noise(s, kRate, 0.0f, 0.6f, rng, 11000.0f, 200.0f,
              [](float t) { return swell(t, 0.4f, 0.45f, 0.15f); });
    // The corner rises with the square of time: 300 Hz at the start, 3540 Hz at the 0.6 s end.
    low_pass(s, kRate, [](float t) { return 300.0f + 9000.0f * t * t; });
    return s;
}

// Game over: a falling minor line over a low drone, the last note sagging.
Samples game_over() {
    Samples s;
    // The notes start at 0, 0.24, 0.48 and 0.72 s.
    const float notes[] = {69, 65, 62, 57};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.24f * i;
        const bool last = i == 3;
        const float hz = note_hz(notes[i]);
        // The last note lasts 1.0 s, so it ends at 1.72 s, inside the 1.8 s drone.
        const float length = last ? 1.0f : 0.3f;
        // Only the last note bends. exp2(-t/2) halves the pitch every 2 s, so after its 1 s the
        // pitch is about 0.71 of where it began.
        auto bend = [hz, last](float t) { return hz * (last ? std::exp2(-t * 0.5f) : 1.0f); };
        auto level = [last](float t) {
            return last ? 0.5f * swell(t, 0.01f, 0.3f, 0.7f) : 0.5f * pluck(t, 0.01f, 0.15f);
        };
        add_tone(s, kRate, at, length, Wave::Saw, bend, level);
        // A square layer 0.5 % sharp beats slowly against the saw. It reuses the same bend and a
        // scaled copy of the level.
        add_tone(
            s, kRate, at, length, Wave::Square, [bend](float t) { return bend(t) * 1.005f; },
            [level](float t) { return 0.4f * level(t); });
    }
    add_tone(s, kRate, 0.0f, 1.8f, Wave::Sine, constant(note_hz(45)),
             [](float t) { return 0.5f * swell(t, 0.05f, 1.0f, 0.8f); });
    // The corner falls by 1000 Hz per second, from 2600 Hz at the start to 800 Hz at 1.8 s.
    low_pass(s, kRate, [](float t) { return 2600.0f - 1000.0f * t; });
    return s;
}

// Charge: a short rising tone with vibrato; the game plays it at three rates.
Samples charge() {
    Samples s;
    // The base pitch climbs from 330 Hz to 618 Hz over 0.32 s and carries a ±1.2 % vibrato at 75
    // rad/s.
    auto hz = [](float t) { return (330.0f + 900.0f * t) * (1.0f + 0.012f * std::sin(75.0f * t)); };
    auto level = [](float t) { return swell(t, 0.02f, 0.22f, 0.1f); };
    add_tone(s, kRate, 0.0f, 0.32f, Wave::Sine, hz, level);
    add_tone(s, kRate, 0.0f, 0.32f, Wave::Triangle, hz, [level](float t) { return 0.3f * level(t); });
    add_tone(
        s, kRate, 0.0f, 0.32f, Wave::Sine, [hz](float t) { return hz(t) * 2.0f; },
        [level](float t) { return 0.25f * level(t); });
    low_pass(s, kRate, constant(4000.0f));
    return s;
}

// Target caught, bright part: a glassy two-note chime.
Samples target_chime() {
    Samples s;
    add_bell(s, kRate, 0.0f, 0.7f, note_hz(91), 3.5f, 2.0f,
             [](float t) { return 0.6f * pluck(t, 0.002f, 0.18f); });
    add_bell(s, kRate, 0.05f, 0.7f, note_hz(98), 3.5f, 2.0f,
             [](float t) { return 0.5f * pluck(t, 0.002f, 0.2f); });
    add_bell(s, kRate, 0.1f, 0.6f, note_hz(103), 2.0f, 1.0f,
             [](float t) { return 0.3f * pluck(t, 0.002f, 0.15f); });
    return s;
}

// Target caught, heavy part: a deep thump under a burst of rumbling noise.
Samples target_boom() {
    Samples s;
    // The pitch starts at 145 Hz and falls toward 35 Hz with a time constant of 1/12 s.
    add_tone(
        s, kRate, 0.0f, 0.5f, Wave::Sine, [](float t) { return 35.0f + 110.0f * std::exp(-t * 12.0f); },
        [](float t) { return pluck(t, 0.003f, 0.16f); });
    // Both noise layers draw from this one generator, so the second continues the first one's
    // sequence.
    Rng rng(13);
    add_noise(s, kRate, 0.0f, 0.8f, rng, 1800.0f, 40.0f,
              [](float t) { return 0.9f * pluck(t, 0.002f, 0.15f); });
    add_noise(s, kRate, 0.0f, 0.25f, rng, 8000.0f, 2000.0f,
              [](float t) { return 0.3f * pluck(t, 0.001f, 0.03f); });
    low_pass(s, kRate, [](float t) { return 6000.0f * std::exp(-t * 5.0f) + 500.0f; });
    // Saturation comes after the filter, so it rounds the peaks of the mixed thump and rumble
    // together.
    saturate(s, 1.5f);
    return s;
}

// Crawler caught: a bubbly pop with a falling pitch.
Samples pop() {
    Samples s;
    // The pitch falls quickly from 980 Hz toward 180 Hz, with a time constant of 1/30 s.
    add_tone(
        s, kRate, 0.0f, 0.18f, Wave::Sine, [](float t) { return 180.0f + 800.0f * std::exp(-t * 30.0f); },
        [](float t) { return pluck(t, 0.002f, 0.05f); });
    Rng rng(10);
    add_noise(s, kRate, 0.0f, 0.03f, rng, 6000.0f, 1500.0f,
              [](float t) { return 0.4f * pluck(t, 0.0005f, 0.008f); });
    return s;
}

// Crawler caught: a zap sweeping down.
Samples zap() {
    Samples s;
    add_tone(
        s, kRate, 0.0f, 0.2f, Wave::Square, [](float t) { return 200.0f + 1400.0f * std::exp(-t * 22.0f); },
        [](float t) { return 0.5f * pluck(t, 0.002f, 0.06f); });
    // The filter closes along with the pitch, from 5600 Hz at the start toward 600 Hz.
    low_pass(s, kRate, [](float t) { return 5000.0f * std::exp(-t * 8.0f) + 600.0f; });
    return s;
}

// Crawler caught: a crunchy burst with a short tone.
Samples crunch() {
    Samples s;
    Rng rng(12);
    add_noise(s, kRate, 0.0f, 0.16f, rng, 4000.0f, 400.0f, [](float t) { return pluck(t, 0.001f, 0.04f); });
    // The pitch falls by 900 Hz per second, from 520 Hz to 376 Hz over the 0.16 s.
    add_tone(
        s, kRate, 0.0f, 0.16f, Wave::Triangle, [](float t) { return 520.0f - 900.0f * t; },
        [](float t) { return 0.6f * pluck(t, 0.002f, 0.05f); });
    return s;
}

// Bomb dropped: a low thud, a metal clink and a fizzing fuse.
Samples bomb_drop() {
    Samples s;
    add_tone(
        s, kRate, 0.0f, 0.25f, Wave::Sine, [](float t) { return 60.0f + 100.0f * std::exp(-t * 25.0f); },
        [](float t) { return pluck(t, 0.002f, 0.07f); });
    // A fixed 620 Hz bell with a modulation ratio of 1.41, which is not a whole number.
    add_bell(s, kRate, 0.0f, 0.25f, 620.0f, 1.41f, 2.5f,
             [](float t) { return 0.3f * pluck(t, 0.001f, 0.05f); });
    Rng rng(14);
    // The fuse noise starts 0.03 s in. Its level flickers between 0.4 and 1.0 of the swell at 90
    // rad/s.
    add_noise(s, kRate, 0.03f, 0.4f, rng, 9000.0f, 3000.0f, [](float t) {
        return 0.25f * swell(t, 0.03f, 0.25f, 0.12f) * (0.7f + 0.3f * std::sin(90.0f * t));
    });
    return s;
}

// One row of the table: a path under the data folder, the function that makes the sound, and the
// peak it is normalised to.
struct Effect {
    const char* path;
    Samples (*make)();
    float peak;  // loudest sample; sustained and often repeated sounds are kept softer
};

// These wrappers fit the bonus lengths (7, 5 and 3 notes) to the argument-less make pointer.
Samples bonus_1000() { return bonus(7); }
Samples bonus_500() { return bonus(5); }
Samples bonus_250() { return bonus(3); }

// Effects are written, and their paths appended to written, in this table's order.
const Effect kEffects[] = {
    {"common/095.wav", soft_pop, 0.8f},      {"common/096.wav", jingle, 0.8f},
    {"common/098.wav", cursor_move, 0.6f},   {"common/099.wav", confirm, 0.8f},
    {"533/sfx/001.wav", bonus_1000, 0.8f},   {"533/sfx/002.wav", bonus_500, 0.8f},
    {"533/sfx/003.wav", bonus_250, 0.8f},    {"533/sfx/004.wav", whoosh, 0.8f},
    {"533/sfx/005.wav", game_over, 0.8f},    {"533/sfx/006.wav", charge, 0.5f},
    {"533/sfx/007.wav", target_chime, 0.8f}, {"533/sfx/010.wav", pop, 0.8f},
    {"533/sfx/011.wav", zap, 0.7f},          {"533/sfx/012.wav", crunch, 0.8f},
    {"533/sfx/013.wav", target_boom, 0.8f},  {"533/sfx/014.wav", bomb_drop, 0.8f},
};

}  // namespace

// Each effect is made, normalised, faded at both ends and written as WAV, and then the music is
// written. A failed write is reported on stderr and makes the result false, but the remaining
// files are still tried.
bool write_sounds(const std::filesystem::path& data_dir, std::vector<std::string>& written) {
    bool ok = true;
    for (const Effect& effect : kEffects) {
        // The path is recorded before the write, so it is in written even if the write fails.
        written.push_back(effect.path);
        Samples samples = effect.make();
        normalise(samples, effect.peak);
        // 3 ms at 22050 Hz is 66 samples at each end.
        fade_ends(samples, kRate, 0.003f);
        const std::filesystem::path path = data_dir / effect.path;
        // This overload of std::filesystem::create_directories throws on failure instead of
        // returning an error.
        std::filesystem::create_directories(path.parent_path());
        if (!write_wav(path.string(), samples, kRate)) {
            std::fprintf(stderr, "datagen: cannot write %s\n", path.string().c_str());
            ok = false;
        }
    }
    // No directory is created for the music; it relies on the loop above having already created
    // 533/sfx for the effects.
    const char* const music_path = "533/sfx/Cake.ogg";
    written.push_back(music_path);
    const std::filesystem::path music = data_dir / music_path;
    if (!write_music(music.string())) {
        std::fprintf(stderr, "datagen: cannot write %s\n", music.string().c_str());
        ok = false;
    }
    return ok;
}

}  // namespace datagen
