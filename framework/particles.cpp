// Particles in a ring of 250 slots and a field of 251 stars drifting with the camera. Every
// random value is one step of the shared generator, in the order written.
#include <cmath>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

float rnd() { return bb_random_Rnd(); }

// Depth is 0.25 plus 0.65 of one generator step; DoStars uses it both as the star's alpha factor
// and as its share of each move, so fainter stars also drift less.
float new_depth() { return 0.65f * rnd() + 0.25f; }

// Sideways sway of smoke.
float sway(int p) {
    // The integer division makes the phase step once every 24 ms, and the 35 * p offset puts each
    // slot out of step with its neighbours, so puffs sway apart by up to 0.3 a frame.
    return static_cast<float>(0.3 *
                              tova_sin(static_cast<float>(tova_host->Millisecs() / 24 + 35 * p)));
}

// What animate hands back: the draw scale, the life lost per update, and the image slot (0 means
// the value in kPartExtra is drawn as text).
struct Look {
    float scale;
    float loss;
    int slot;  // 0: drawn as text
};

// Moves particle e by its kind and returns how it is drawn.
Look animate(float* e, int p) {
    // A kind that is not a whole number (say 1.5) becomes -1 and takes the default case.
    int k = e[kPartKind] == std::floor(e[kPartKind]) ? TruncToInt(e[kPartKind]) : -1;
    switch (k) {
        case 1:
        case 11: {
            bool slow = k == 11;
            // Smoke rises faster each update; kind 11 takes half the lift. The draws come in the
            // order vy then vx, before sway reads the clock.
            e[kPartVy] -= slow ? 0.0125f + 0.0375f * rnd() : 0.025f + 0.075f * rnd();
            e[kPartVx] *= 0.95f + 0.03f * rnd();
            e[kPartX] += sway(p);
            // Scale grows as life falls: 1 at life 1, 3 at life 0.5, near 5 at the end. Kind 11
            // lives 100 updates, kind 1 lives 50.
            return {5.0f - 4.0f * e[kPartLife], slow ? 0.01f : 0.02f, kImgSmoke};
        }
        case 2:
            e[kPartVy] += 0.1f + 0.15f * rnd();
            e[kPartVx] *= 0.95f + 0.03f * rnd();
            return {0.3f, 0.02f, kImgDebris};
        case 3:
            e[kPartVy] += 0.15f + 0.15f * rnd();
            // kExtra holds the floor height set by ThrowParticle. Once the falling debris is below
            // it (larger y), it is kicked upward at 2.5 to 4, so it bounces on every pass.
            if (e[kPartExtra] < e[kPartY]) e[kPartVy] = -(2.5f + 1.5f * rnd());
            e[kPartVx] *= 0.985f + 0.014f * rnd();
            return {0.3f, 0.02f, kImgDebris};
        case 4:
            // Sparks of kind 4 keep their launch velocity and take no draws.
            return {0.3f, 0.015f, kImgSparks};
        case 5:
            e[kPartVx] *= 0.92f + 0.04f * rnd();
            e[kPartVy] *= 0.92f + 0.04f * rnd();
            return {0.5f, 0.015f, kImgSparks};
        case 10:
            // Text rises ever faster, capped at 0.35 upward per update.
            e[kPartVy] -= 0.02f;
            if (e[kPartVy] < -0.35f) e[kPartVy] = -0.35f;
            return {0.3f, 0.02f, 0};
        default:
            return {1.0f, 0.02f, kImgDebris};
    }
}

bool off_view(float x, float y) {
    return x < -128.0f || y < -128.0f || x > bb_tova_jscrw + 128.0f || y > bb_tova_jscrh + 128.0f;
}

}  // namespace

// Overwrites whatever the next ring slot holds. Angle 0 gives vx 0 and vy -speed, straight up.
// Every kind draws rotation, spin and frame in that order; kind 3 takes one more draw for its
// floor.
int bb_tova_ThrowParticle(float x, float y, int k, int param, float angle, float speed) {
    float* e = &bb_tova_part[tova_NextParticleSlot() * kPartRecord];
    e[kPartKind] = static_cast<float>(k);
    e[kPartX] = x;
    e[kPartY] = y;
    e[kPartVx] = static_cast<float>(tova_sin(angle) * speed);
    e[kPartVy] = static_cast<float>(-tova_cos(angle) * speed);
    e[kPartLife] = 1.0f;
    e[kPartRotation] = 360.0f * rnd();
    e[kPartSpin] = 6.0f * rnd() - 3.0f;
    e[kPartExtra] = std::floor(15.99f * rnd());
    // The floor lies within 16 of the launch height.
    if (k == 3) e[kPartExtra] = y + 32.0f * rnd() - 16.0f;
    e[kPartColour] = static_cast<float>(param);
    return 0;
}

int bb_tova_DoParticles() {
    bb_tova_ResetDraw();
    // The bound is inclusive, so slot kPartRing is also visited.
    for (int p = 0; p <= kPartRing; ++p) {
        float* e = &bb_tova_part[p * kPartRecord];
        // The negated test skips free slots (kind 0) and also a NaN kind.
        if (!(e[kPartKind] > 0.0f)) continue;
        e[kPartX] += e[kPartVx];
        e[kPartY] += e[kPartVy];
        // fmod keeps the sign, so negative spin can leave the angle negative: 1 plus a spin of -3
        // gives -2.
        e[kPartRotation] = std::fmod(e[kPartRotation] + e[kPartSpin], 360.0f);
        // The screen position is taken after the move but before animate changes the velocity or
        // sways x, so those changes show from the next update on.
        float sx = e[kPartX] - bb_tova_scrx;
        float sy = e[kPartY] - bb_tova_scry;
        Look look = animate(e, p);

        bb_tova_Ink(TruncToInt(e[kPartColour]), 1.0f);
        bb_tova_SetSize(look.scale, look.scale);
        bb_tova_SetRot(e[kPartRotation]);
        bb_tova_Alpha(e[kPartLife]);
        if (look.slot == 0) {
            bb_tova_Text(sx, sy, String(TruncToInt(e[kPartExtra])), 1.0f, 1.0f);
        } else {
            // For images the frame comes from the slot index, not from kPartExtra.
            bb_tova_DrawImg(look.slot, sx, sy, p % 16);
        }

        // Alpha was already set from the life before this loss. A life that reaches 0 frees the
        // slot.
        e[kPartLife] -= look.loss;
        if (e[kPartLife] <= 0.0f) {
            e[kPartLife] = 0.0f;
            e[kPartKind] = 0.0f;
        }
        // Uses the position from before animate, with the same 128 margin as off_view.
        if (off_view(sx, sy)) e[kPartKind] = 0.0f;
    }
    bb_tova_ResetDraw();
    return 0;
}

int bb_tova_ResetStars() {
    // Reseeds the shared generator, so the layout comes only from kClockSeed and the following
    // draws continue from there. Stars start anywhere within 128 of the virtual screen.
    bb_tova_SeedRnd(kClockSeed);
    for (int s = 0; s < kStars; ++s) {
        float* e = &bb_tova_astar[s * kPartRecord];
        e[kPartKind] = std::floor(15.99f * rnd());
        e[kPartX] = rnd() * (bb_tova_jscrw + 256) - 128.0f;
        e[kPartY] = rnd() * (bb_tova_jscrh + 256) - 128.0f;
        e[kStarDepth] = new_depth();
        e[kPartRotation] = 360.0f * rnd();
        e[kPartSpin] = 4.0f * rnd() - 2.0f;
    }
    return 0;
}

// With parallax above 0 the camera's last easing step is added, scaled, to the given drift.
int bb_tova_DoStars(float dx, float dy, float parallax, float scale, float alpha) {
    if (parallax > 0.0f) {
        dx += bb_tova_TOVA_ScrollX * parallax;
        dy += bb_tova_TOVA_ScrollY * parallax;
    }
    bb_tova_ResetDraw();
    bb_tova_SetSize(scale, scale);
    float w = static_cast<float>(bb_tova_jscrw);
    float h = static_cast<float>(bb_tova_jscrh);
    for (int s = 0; s < kStars; ++s) {
        float* e = &bb_tova_astar[s * kPartRecord];
        bb_tova_SetRot(0.0f);
        // Alpha uses the depth from before any wrap below; a newly drawn depth shows next update.
        bb_tova_Alpha(e[kStarDepth] * alpha);
        e[kPartX] += dx * e[kStarDepth];
        e[kPartY] += dy * e[kStarDepth];
        e[kPartRotation] = std::fmod(e[kPartRotation] + e[kPartSpin], 360.0f);
        // A star that leaves one edge comes back on the opposite bound at a random place along it,
        // with a new depth. That bound equals the strict limits of the later checks, so one update
        // never wraps a star twice on the same axis.
        if (e[kPartX] < -128.0f) {
            e[kPartX] = w + 128.0f;
            e[kPartY] = h * rnd();
            e[kStarDepth] = new_depth();
        }
        if (e[kPartY] < -128.0f) {
            e[kPartY] = h + 128.0f;
            e[kPartX] = w * rnd();
            e[kStarDepth] = new_depth();
        }
        if (e[kPartX] > w + 128.0f) {
            e[kPartX] = -128.0f;
            e[kPartY] = h * rnd();
            e[kStarDepth] = new_depth();
        }
        if (e[kPartY] > h + 128.0f) {
            e[kPartY] = -128.0f;
            e[kPartX] = w * rnd();
            e[kStarDepth] = new_depth();
        }
        bb_tova_SetRot(e[kPartRotation]);
        bb_tova_DrawImg(kImgStars, e[kPartX], e[kPartY], TruncToInt(e[kPartKind]));
    }
    bb_tova_ResetDraw();
    return 0;
}
