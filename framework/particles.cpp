// Particles in a ring of 250 slots and a field of 251 stars drifting with the camera. Every
// random value is one step of the shared generator, in the order written.
#include <cmath>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

// Particle elements.
constexpr int kind = 0, px = 1, py = 2, vx = 3, vy = 4, rotation = 5, spin = 6, life = 7, extra = 8,
              colour = 9;
// Star elements.
constexpr int depth = 3;

float rnd() { return bb_random_Rnd(); }

float new_depth() { return 0.65f * rnd() + 0.25f; }

// Sideways sway of smoke.
float sway(int p) {
    return static_cast<float>(0.3 *
                              tova_sin(static_cast<float>(tova_host->Millisecs() / 24 + 35 * p)));
}

struct Look {
    float scale;
    float loss;
    int slot;  // 0: drawn as text
};

// Moves particle e by its kind and returns how it is drawn.
Look animate(float* e, int p) {
    int k = e[kind] == std::floor(e[kind]) ? TruncToInt(e[kind]) : -1;
    switch (k) {
        case 1:
        case 11: {
            bool slow = k == 11;
            e[vy] -= slow ? 0.0125f + 0.0375f * rnd() : 0.025f + 0.075f * rnd();
            e[vx] *= 0.95f + 0.03f * rnd();
            e[px] += sway(p);
            return {5.0f - 4.0f * e[life], slow ? 0.01f : 0.02f, kImgSmoke};
        }
        case 2:
            e[vy] += 0.1f + 0.15f * rnd();
            e[vx] *= 0.95f + 0.03f * rnd();
            return {0.3f, 0.02f, kImgDebris};
        case 3:
            e[vy] += 0.15f + 0.15f * rnd();
            if (e[extra] < e[py]) e[vy] = -(2.5f + 1.5f * rnd());
            e[vx] *= 0.985f + 0.014f * rnd();
            return {0.3f, 0.02f, kImgDebris};
        case 4:
            return {0.3f, 0.015f, kImgSparks};
        case 5:
            e[vx] *= 0.92f + 0.04f * rnd();
            e[vy] *= 0.92f + 0.04f * rnd();
            return {0.5f, 0.015f, kImgSparks};
        case 10:
            e[vy] -= 0.02f;
            if (e[vy] < -0.35f) e[vy] = -0.35f;
            return {0.3f, 0.02f, 0};
        default:
            return {1.0f, 0.02f, kImgDebris};
    }
}

bool off_view(float x, float y) {
    return x < -128.0f || y < -128.0f || x > bb_tova_jscrw + 128.0f || y > bb_tova_jscrh + 128.0f;
}

}  // namespace

int bb_tova_ThrowParticle(float x, float y, int k, int param, float angle, float speed) {
    float* e = &bb_tova_part[tova_NextParticleSlot() * tova_part_record];
    e[kind] = static_cast<float>(k);
    e[px] = x;
    e[py] = y;
    e[vx] = static_cast<float>(tova_sin(angle) * speed);
    e[vy] = static_cast<float>(-tova_cos(angle) * speed);
    e[life] = 1.0f;
    e[rotation] = 360.0f * rnd();
    e[spin] = 6.0f * rnd() - 3.0f;
    e[extra] = std::floor(15.99f * rnd());
    if (k == 3) e[extra] = y + 32.0f * rnd() - 16.0f;
    e[colour] = static_cast<float>(param);
    return 0;
}

int bb_tova_DoParticles() {
    bb_tova_ResetDraw();
    for (int p = 0; p <= tova_part_ring; ++p) {
        float* e = &bb_tova_part[p * tova_part_record];
        if (!(e[kind] > 0.0f)) continue;
        e[px] += e[vx];
        e[py] += e[vy];
        e[rotation] = std::fmod(e[rotation] + e[spin], 360.0f);
        float sx = e[px] - bb_tova_scrx;
        float sy = e[py] - bb_tova_scry;
        Look look = animate(e, p);

        bb_tova_Ink(TruncToInt(e[colour]), 1.0f);
        bb_tova_SetSize(look.scale, look.scale);
        bb_tova_SetRot(e[rotation]);
        bb_tova_Alpha(e[life]);
        if (look.slot == 0) {
            bb_tova_Text(sx, sy, String(TruncToInt(e[extra])), 1.0f, 1.0f);
        } else {
            bb_tova_DrawImg(look.slot, sx, sy, p % 16);
        }

        e[life] -= look.loss;
        if (e[life] <= 0.0f) {
            e[life] = 0.0f;
            e[kind] = 0.0f;
        }
        if (off_view(sx, sy)) e[kind] = 0.0f;
    }
    bb_tova_ResetDraw();
    return 0;
}

int bb_tova_ResetStars() {
    bb_tova_SeedRnd(tova_clock_seed);
    for (int s = 0; s < kStars; ++s) {
        float* e = &bb_tova_astar[s * tova_part_record];
        e[kind] = std::floor(15.99f * rnd());
        e[px] = rnd() * (bb_tova_jscrw + 256) - 128.0f;
        e[py] = rnd() * (bb_tova_jscrh + 256) - 128.0f;
        e[depth] = new_depth();
        e[rotation] = 360.0f * rnd();
        e[spin] = 4.0f * rnd() - 2.0f;
    }
    return 0;
}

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
        float* e = &bb_tova_astar[s * tova_part_record];
        bb_tova_SetRot(0.0f);
        bb_tova_Alpha(e[depth] * alpha);
        e[px] += dx * e[depth];
        e[py] += dy * e[depth];
        e[rotation] = std::fmod(e[rotation] + e[spin], 360.0f);
        if (e[px] < -128.0f) {
            e[px] = w + 128.0f;
            e[py] = h * rnd();
            e[depth] = new_depth();
        }
        if (e[py] < -128.0f) {
            e[py] = h + 128.0f;
            e[px] = w * rnd();
            e[depth] = new_depth();
        }
        if (e[px] > w + 128.0f) {
            e[px] = -128.0f;
            e[py] = h * rnd();
            e[depth] = new_depth();
        }
        if (e[py] > h + 128.0f) {
            e[py] = -128.0f;
            e[px] = w * rnd();
            e[depth] = new_depth();
        }
        bb_tova_SetRot(e[rotation]);
        bb_tova_DrawImg(kImgStars, e[px], e[py], TruncToInt(e[kind]));
    }
    bb_tova_ResetDraw();
    return 0;
}
