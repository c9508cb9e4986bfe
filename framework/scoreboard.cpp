// Score views: the title screen's local and online board panels, and the in-game score line with
// the next online and local scores to beat.
#include <cmath>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

int bb_tova_TOVA_LastPlay;
int bb_tova_TOVA_LastRank;
int bb_tova_TOVA_OnlineBoard;

namespace {

// A board number right-aligned in eight characters (longer numbers lose their leading digits).
String board_number(int n) { return bb_tova_Right(String(u"            ") + String(n), 8); }

// The wobble that marks a highlighted entry.
void wobble(float& x, float& y) {
    float ms = static_cast<float>(tova_host->Millisecs());
    x = static_cast<float>(x + 3 * tova_sin(ms / 3));
    y = static_cast<float>(y - tova_cos(ms / 4.5f));
}

// The score block of the mode under the title menu's cursor, or -1 when the cursor is off the list.
int shown_block() {
    int m = bb_tova_TOVA_MenuPos[kMenuListCursor];
    if (m < 0 || m >= bb_tova_TOVA_MenuPos[kMenuListLength]) return -1;
    long long block = (m + 1LL) * kScoreBlock;
    if (block + kScoreBlock > bb_tova_TOVA_Score.Length()) return -1;
    return static_cast<int>(block);
}

// Both panels are laid out in the panel's own pixels around (x, y), times the scale k.
void local_panel(float x, float y, float k) {
    bb_tova_ResetDraw();
    bb_tova_SetSize(k);
    bb_tova_DrawImg(kImgScoreboard, x, y, 0);
    bb_tova_SetSize(0.5f * k);
    float ty = static_cast<float>(TruncToInt(y - 96 * k));
    bb_tova_Text(x - 64 * k, ty, String(u"Top 5"), 1, 1);
    int block = shown_block();
    if (block < 0) return;
    const Array<int>& score = bb_tova_TOVA_Score;
    for (int r = 0; r < kScoreRanks; ++r) {
        float rx = x - 56 * k, ry = ty + (40 + 28 * r) * k;
        if (block / kScoreBlock == bb_tova_TOVA_LastPlay && r == bb_tova_TOVA_LastRank)
            wobble(rx, ry);
        bb_tova_Text(rx, ry, board_number(score[block + kScoreBest + r]), 1, 1);
    }
    // The last five scores as a small chart against the best, along the panel's foot.
    float best = static_cast<float>(
        score[block + kScoreBest] == 0 ? 1 : score[block + kScoreBest]);
    bb_tova_SetSize(0.4f * k);
    for (int i = 0; i < kScoreRanks; ++i) {
        bb_tova_Ink(i + 1, 1);
        bb_tova_SetRot(15.0f * i);
        float height = 40.0f * score[block + kScoreLast + i] / best;
        bb_tova_DrawImg(kImgStars, x + (-100 + 22.0f * i) * k, y + (112 - height) * k, 0);
    }
}

void online_panel(float x, float y, float k) {
    float xr = bb_tova_jscrw - x;
    bb_tova_ResetDraw();
    bb_tova_SetSize(-k, k);
    bb_tova_DrawImg(kImgScoreboard, xr, y, 0);
    bb_tova_SetSize(0.45f * k);
    float ty = static_cast<float>(TruncToInt(y - 96 * k));
    bb_tova_Text(xr + 64 * k, ty, String(u"Online"), 1, 1);
    int block = shown_block();
    if (block < 0) return;
    for (int r = 0; r < kScoreRanks; ++r) {
        int e = block + r;
        float px = xr + 56 * k, py = ty + (30 + 38 * r) * k;
        if (bb_tova_TOVA_OnScore[e] == bb_tova_TOVA_Score[block + kScoreBest]) wobble(px, py);
        bb_tova_Text(px - 50 * k, py, bb_tova_TOVA_OnName[e], 0, 1);
        bb_tova_Text(px, py + 16 * k, board_number(bb_tova_TOVA_OnScore[e]), 1, 1);
    }
}

// The rank (1..5) of the lowest listed score that v does not exceed, else 1.
int target_rank(const Array<int>& table, int block, int v) {
    for (int r = kScoreRanks; r >= 2; --r) {
        int s = table[block + r - 1];
        if (s != 0 && v <= s) return r;
    }
    return 1;
}

void scores_to_beat(float cx, int v) {
    int t = bb_tova_TOVA_GameType;
    if (t < 0 || (t + 1LL) * kScoreBlock > bb_tova_TOVA_Score.Length()) return;
    int block = t * kScoreBlock;
    bb_tova_SetSize(0.35f);

    const Array<int>& online = bb_tova_TOVA_OnScore;
    if (online[block] > 0) {
        int r = target_rank(online, block, v);
        if (r == 1 && v > online[block]) bb_tova_SetCol(100, 180, 255);
        else bb_tova_SetCol(255, 255, 100);
        bb_tova_Text(cx - 128, 24, String(online[block + r - 1]), 1, 1);
        bb_tova_SetCol(255, 180, 100, 0.75f);
        bb_tova_Text(cx - 128, 8, bb_tova_TOVA_OnName[block + r - 1], 1, 1);
    }

    const Array<int>& local = bb_tova_TOVA_Score;
    int r = target_rank(local, block, v);
    if (r == 1 && (v > local[block] || local[block] == 0)) bb_tova_SetCol(100, 180, 255);
    else bb_tova_SetCol(255, 255, 100);
    bb_tova_Text(cx + 128, 24, String(local[block + r - 1]), 1, 1);
    bb_tova_SetCol(255, 180, 100, 0.75f);
    static const char16_t* const kLabels[kScoreRanks] = {u"1st", u"2nd", u"3rd", u"4th", u"5th"};
    bb_tova_Text(cx + 128, 8, String(kLabels[r - 1], 3), 1, 1);
}

}  // namespace

int bb_tova_Draw_Scoreboard(float x, float y, int a, int b, float scale) {
    if (b == 0) local_panel(x, y, scale);
    if (a == 0 && bb_tova_TOVA_OnlineBoard == 1) online_panel(x, y, scale);
    return 0;
}

int bb_tova_ShowScores(int style, int spare, int p2, int p3, int p4, int p5) {
    (void)spare;
    bb_tova_ResetDraw();
    if (bb_tova_TOVA_ScreenshotMode != 0) return 0;
    int n = 1 + (p2 > 0) + (p3 > 0) + (p4 > 0) + (p5 > 0);
    int w = bb_tova_jscrw / n;
    for (int p = 0; p < n; ++p) {
        float cx = static_cast<float>(w / 2 + p * w);
        float* record = &bb_tova_plr[p * kPlrRecord];
        if (style == 1) {
            bb_tova_SetSize(0.15f);
            bb_tova_SetCol(255, 255, 255, 0.75f);
            int icons = TruncToInt(record[kPlrIcons]);
            for (int i = 0; i < 3 && i < icons; ++i) bb_tova_DrawImg(kImgIcons, cx - 16 + 16 * i, 36, 8);
        }
        bb_tova_SetSize(n > 2 ? 0.5f : 0.75f);
        bb_tova_SetCol(100, 255, 100, 0.75f);
        // The shown score closes a sixth of its gap each update and snaps on when less than 1 away.
        float& shown = record[kPlrShownScore];
        float score = record[kPlrScore];
        shown -= (shown - score) / 6;
        if (std::fabs(shown - score) < 1) shown = score;
        int v = TruncToInt(shown);
        bb_tova_Text(cx, 16, String(v), 1, 1);
        if (n == 1) scores_to_beat(cx, v);
    }
    return 0;
}

int bb_tova_OpenGameCenter(int, String) { return 0; }

int bb_tova_GC_PostScore(int, int) { return 0; }
