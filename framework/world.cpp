// The world tables' clears, the object-slot search, score awards and the integer random helpers.
#include <cmath>
#include <cstring>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

// The grid alone is 20 MB: cleared in one go, as every 0.0f is all zero bytes.
void clear(Array<float>& table, int count) {
    if (count > 0) std::memset(&table[0], 0, static_cast<size_t>(count) * sizeof(float));
}

}  // namespace

// Advances the particle ring. A negative remainder is moved up by kPartRing, so the returned slot
// always lies in 0..kPartRing-1, wrapping from the last slot to 0.
int tova_NextParticleSlot() {
    int last = tova_rem(bb_tova_TOVA_Partto, kPartRing);
    if (last < 0) last += kPartRing;
    bb_tova_TOVA_Partto = (last + 1) % kPartRing;
    return bb_tova_TOVA_Partto;
}

int bb_tova_ResetGrid() {
    clear(bb_tova_grid, 5000000);
    return 0;
}

int bb_tova_ResetPlrs() {
    clear(bb_tova_plr, bb_tova_plr.Length());
    return 0;
}

int bb_tova_ResetObjs() {
    clear(bb_tova_obj, 5100);
    return 0;
}

int bb_tova_ResetParticles() {
    clear(bb_tova_part, 2501);
    return 0;
}

// Grid, players and objects are cleared only when their flag is exactly 1. Particles, stars and
// the end-of-game state are reset on every call.
int bb_tova_FlushGame(int grid, int players, int objects) {
    if (grid == 1) bb_tova_ResetGrid();
    if (players == 1) bb_tova_ResetPlrs();
    if (objects == 1) bb_tova_ResetObjs();
    bb_tova_ResetParticles();
    bb_tova_ResetStars();
    bb_tova_TOVA_EndofGame = 0;
    bb_tova_TOVA_EndReason = 0;
    return 0;
}

// Scans slots 0..max, reading element i*stride. Returns 10 times the first free slot's number, or
// -1 when none is free or the scan leaves the table.
int bb_tova_FreeObj(int max, int stride) {
    for (long long i = 0; i <= max; ++i) {
        long long element = i * stride;
        // Elements outside the table are never free; with stride 0 every slot is slot 0.
        if (element < 0 || element >= bb_tova_obj.Length() || (stride == 0 && i > 0)) break;
        if (bb_tova_obj[static_cast<int>(element)] == 0.0f) return static_cast<int>(10 * i);
    }
    return -1;
}

int bb_tova_Gimme(int points, float x, float y, int player) {
    // Passing kNoParticle as x awards the points without showing a floating number.
    if (x != kNoParticle) {
        float* p = &bb_tova_part[tova_NextParticleSlot() * kPartRecord];
        for (int i = 0; i < kPartRecord; ++i) p[i] = 0.0f;
        p[kPartKind] = 10.0f;  // a number
        p[kPartX] = x;
        p[kPartY] = y;
        p[kPartLife] = 1.0f;
        p[kPartExtra] = static_cast<float>(points);
        p[kPartColour] = 3.0f;
    }
    // Only players 1..7 are scored; any other player number only gets the number shown.
    if (player >= 1 && player <= 7) {
        float* plr = &bb_tova_plr[(player - 1) * kPlrRecord];
        plr[kPlrScore] += static_cast<float>(points);
        plr[kPlrAwards] += 1.0f;
    }
    return 0;
}

int bb_tova_SeedRnd(int n) {
    // kClockSeed takes the clock's milliseconds; any other value seeds as given.
    bb_tova_TOVA_Seed = n == kClockSeed ? tova_host->Millisecs() : n;
    tova_warm_seed(bb_tova_TOVA_Seed);
    return 0;
}

int bb_tova_Rand(float lo, float hi) {
    double u = bb_random_Rnd();
    // Adding 0.99 lets the floor reach hi. For example, Rand(0,3) with u=0.999 gives 0.999*3.99 =
    // 3.986, which floors to 3.
    return tova_floor(lo + u * (hi + static_cast<double>(0.99f) - lo));
}

float bb_tova_Dist(float x1, float y1, float x2, float y2) {
    float dx = x1 - x2;
    float dy = y1 - y2;
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}
