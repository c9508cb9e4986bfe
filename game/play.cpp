// One update of play: movement, the cave and player drawn, the objects stepped, the bomb charged
// and dropped, the heads-up display.
#include <cmath>

#include "game/game.h"
#include "game/world.h"

namespace {

// Stick values are scaled by this to give pixels moved per update.
constexpr float kStickSpeed = 4.0f;
constexpr float kFastMove = 12.0f;  // a faster move disarms the charge
// The charge counts held updates. With the update rate of 60 set at creation, charge() first
// reports a full charge on the 61st held update, just over a second.
constexpr int kChargedAfter = 60;

float screen_x(float x) { return x - bb_tova_scrx; }
float screen_y(float y) { return y - bb_tova_scry; }
float button1() { return bb_tova_PlayKey(kCtlButton1, -2); }

// The velocity comes from the stick, or from the pointer's motion while it is down. A move toward
// the cave's edge is zeroed once the player is in the first or last cell column or row.
void move_player() {
    float vx, vy;
    if (!game_pointer_down()) {
        // With mixed controls the stick is read from the second control block instead of the
        // first.
        int block = (bb_tova_TOVA_MixControls == 1 ? 1 : 0) * kBlockSize;
        vx = kStickSpeed * bb_tova_TOVA_Control[block + kCtlStick0X];
        vy = kStickSpeed * bb_tova_TOVA_Control[block + kCtlStick0Y];
    } else {
        // Dragging moves the player against the pointer's motion.
        vx = static_cast<float>(-bb_tova_msx);
        vy = static_cast<float>(-bb_tova_msy);
    }
    game_plr(kPlrWalkFactor) = 1.0f;

    // Cell coordinates are truncated. With a cave 20 cells wide, a player in cell 20 cannot move
    // right, and one in cell 0 cannot move left.
    int cx = TruncToInt(game_plr(kPlrX) / kCellSize);
    int cy = TruncToInt(game_plr(kPlrY) / kCellSize);
    int w = TruncToInt(game_plr(kPlrWidth)), h = TruncToInt(game_plr(kPlrHeight));
    if ((cx < 1 && vx < 0) || (cx > w - 1 && vx > 0)) vx = 0;
    if ((cy < 1 && vy < 0) || (cy > h - 1 && vy > 0)) vy = 0;

    // Clearing Armed as well as Charge means charge() cannot build again until both the pointer
    // and button 1 are released.
    if (std::fabs(vx) > kFastMove || std::fabs(vy) > kFastMove) {
        game_plr(kPlrArmed) = 0.0f;
        game_plr(kPlrCharge) = 0.0f;
    }
    game_plr(kPlrX) += vx;
    game_plr(kPlrY) += vy;
    // The camera aims so that the player sits at the screen's centre.
    bb_tova_aimx = game_plr(kPlrX) - static_cast<float>(bb_tova_jscrw / 2);
    bb_tova_aimy = game_plr(kPlrY) - static_cast<float>(bb_tova_jscrh / 2);
}

void draw_cave() {
    bb_tova_SetSize(0.25f, 0.25f);
    int w = TruncToInt(game_plr(kPlrWidth)), h = TruncToInt(game_plr(kPlrHeight));
    // Cells 0..w and 0..h inclusive are drawn. Each is tinted by x*24+y*64, so neighbouring cells
    // differ. Kinds other than floor and wall draw nothing.
    for (int x = 0; x <= w; ++x)
        for (int y = 0; y <= h; ++y) {
            bb_tova_InkRot(static_cast<float>(x * 24 + y * 64), 1.0f, 1.0f);
            float kind = game_cell(x, y, kCellKind);
            if (kind != kKindFloor && kind != kKindWall) continue;
            bb_tova_Alpha(kind == kKindFloor ? 0.25f : 1.0f);
            bb_tova_Rect(screen_x(static_cast<float>(x * kCellSize)),
                         screen_y(static_cast<float>(y * kCellSize)), kCellSize, kCellSize, 0, 0);
        }
    bb_tova_ResetDraw();
}

// The idle sprite and bomb count show only while no bomb runs and bombs remain. With none left and
// none running, the player is not drawn.
void draw_player() {
    float sx = screen_x(game_plr(kPlrX)), sy = screen_y(game_plr(kPlrY));
    float bombs = game_plr(kPlrBombs);
    if (game_plr(kPlrBombRunning) == 0.0f && bombs > 0) {
        bb_tova_DrawImg(kImgSprites, sx, sy, 0);
        bb_tova_SetSize(0.5f, 0.5f);
        bb_tova_Text(sx, sy, String(TruncToInt(bombs)), 1, 1);
        bb_tova_SetSize(1.0f, 1.0f);
    }
    if (game_plr(kPlrBombRunning) == 1.0f) bb_tova_DrawImg(kImgSprites, sx, sy, 2);
}

void draw_rings() {
    float sx = screen_x(game_plr(kPlrX)), sy = screen_y(game_plr(kPlrY));
    float c = game_plr(kPlrCharge);
    struct Ring {
        float above, scale, spin, r, g, b;
        int frame;
    };
    static const Ring kRings[] = {
        {0, 0.25f, 1, 255, 255, 100, 1},
        {20, 0.35f, -2, 255, 180, 100, 1},
        {40, 0.45f, 4, 100, 180, 255, 2},
    };
    // Each ring appears once the charge passes its threshold. A charge of 30 shows the first two
    // rings, and their spin grows with the charge.
    for (const Ring& ring : kRings) {
        if (!(c > ring.above)) continue;
        bb_tova_SetSize(ring.scale, ring.scale);
        bb_tova_SetRot(ring.spin * c);
        bb_tova_SetCol(ring.r, ring.g, ring.b);
        bb_tova_DrawImg(kImgRings, sx, sy, ring.frame);
    }
}

void draw_hud(int targets) {
    if (bb_tova_TOVA_ScreenshotMode == 0) {
        bb_tova_ResetDraw();
        bb_tova_SetCol(255, 255, 255);
        bb_tova_Alpha(0.5f);
        bb_tova_DrawImg(kImgSprites, static_cast<float>(bb_tova_jscrw - 32), 32, 14);
        bb_tova_SetSize(0.5f, 0.5f);
        bb_tova_Alpha(0.8f);
        bb_tova_Text(static_cast<float>(bb_tova_jscrw - 32), 48, String(targets), 1, 1);
    }
    // The scores are drawn even in screenshot mode; only the target count is hidden.
    bb_tova_ShowScores(1, 1, 0, 0, 0, 0);
}

}  // namespace

int c_MyGame::p_Game() {
    game_background(0, 0, 0);
    bb_tova_DoStars(0, 0, 1, 0.3f, 0.8f);

    // If the level is still rejected after regenerating, the cave, objects and charge are skipped
    // and the display shows 0 targets.
    if (game_level_rejected()) p_GetLev();
    move_player();

    PlayCounts counts;
    if (!game_level_rejected()) {
        draw_cave();
        draw_player();
        for (int s = 0; s < kLiveSlots; ++s) {
            float state = game_obj(s, kObjState);
            if (state == kStateBlast || state == kStateBomb || state == kStateStrong)
                blast(s, counts);
            // The state is read again because blast() may have changed it, letting a slot walk in
            // the same update.
            if (game_obj(s, kObjState) == kStateCrawler) walk(s, counts);
        }
        // With no blast step run, the bomb counts as finished, which lets drop() place another.
        if (counts.blasts == 0) game_plr(kPlrBombRunning) = 0.0f;
        bool charged = charge();
        draw_rings();
        bb_tova_ResetDraw();
        end_of_update(counts, charged);
    }
    draw_hud(counts.targets);
    return 0;
}

void c_MyGame::walk(int s, PlayCounts& counts) {
    bb_tova_ResetDraw();
    float x = game_obj(s, kObjX), y = game_obj(s, kObjY);
    float speed = game_obj(s, kObjSpeed);
    int d = TruncToInt(game_obj(s, kObjDir));
    float vx = 0, vy = 0, px = x, py = y;
    // Directions 0..3 are left, up, right and down. The wall probe looks 4 pixels ahead in the
    // facing direction.
    switch (d) {
        case 0: vx = -speed, px = x - 4; break;
        case 1: vy = -speed, py = y - 4; break;
        case 2: vx = speed, px = x + 4; break;
        case 3: vy = speed, py = y + 4; break;
        default: break;
    }
    int cx = TruncToInt(px / kCellSize), cy = TruncToInt(py / kCellSize);
    int w = TruncToInt(game_plr(kPlrWidth)), h = TruncToInt(game_plr(kPlrHeight));
    if (cx < 0 || cx > w || cy < 0 || cy > h || game_cell(cx, cy, kCellKind) != kKindFloor) {
        // Facing a wall or the edge: turn back in place.
        game_obj(s, kObjDir) = static_cast<float>(((d % 4 + 4) % 4 + 2) % 4);
        vx = vy = 0;
    } else {
        vx *= game_plr(kPlrWalkFactor);
        vy *= game_plr(kPlrWalkFactor);
    }
    game_obj(s, kObjX) = x + vx;
    game_obj(s, kObjY) = y + vy;

    float& look = game_obj(s, kObjLook);
    if (look < 0 || look > 2) look = 0;
    // Each update has a 1 in 20 chance to pick a new look 0..2. Targets draw frames 14..16 and
    // other crawlers frames 7..9.
    if (20.0f * bb_random_Rnd() < 1.0f) look = std::floor(2.99f * bb_random_Rnd());
    if (s < m_targetCount) {
        look += 7;
        ++counts.targets;
    }
    bb_tova_DrawImg(kImgSprites, screen_x(game_obj(s, kObjX)), screen_y(game_obj(s, kObjY)),
                    TruncToInt(look + 7));
}

bool c_MyGame::charge() {
    // Releasing both the pointer and button 1 resets the charge and re-arms it.
    if (!game_pointer_down() && button1() == 0) {
        game_plr(kPlrCharge) = 0.0f;
        game_plr(kPlrArmed) = 1.0f;
    }
    // A pointer hold counts only within 64 pixels of the player on screen.
    bool held = (game_pointer_down() && bb_tova_MouseIn_Radius(screen_x(game_plr(kPlrX)),
                                                          screen_y(game_plr(kPlrY)), 64) != 0) ||
                button1() != 0;
    if (!held || game_plr(kPlrArmed) != 1.0f) return false;
    float& c = game_plr(kPlrCharge);
    c += 1;
    // The rising pitches start at charges 1, 21 and 41, just as the rings at thresholds 0, 20 and
    // 40 appear.
    if (c == 1) bb_tova_PlaySFX(kSfxCharge, 0.75f, 1, 0);
    if (c == 21) bb_tova_PlaySFX(kSfxCharge, 1.0f, 1, 0);
    if (c == 41) bb_tova_PlaySFX(kSfxCharge, 1.25f, 1, 0);
    return c > kChargedAfter;
}

void c_MyGame::drop() {
    int& latch = bb_tova_kdis[kLatchButton1];
    // A drop needs no bomb running, an open button-1 latch and at least one bomb. Setting the
    // latch keeps a held button from dropping again.
    if (game_plr(kPlrBombRunning) != 0.0f || latch != 0 || !(game_plr(kPlrBombs) > 0)) return;
    game_plr(kPlrBombs) -= 1;
    game_plr(kPlrBombRunning) = 1.0f;
    latch = 1;
    game_obj(kBombSlot, kObjState) = kStateBomb;
    game_obj(kBombSlot, kObjX) = game_plr(kPlrX);
    game_obj(kBombSlot, kObjY) = game_plr(kPlrY);
    game_obj(kBombSlot, kObjSpeed) = 1.0f;
    game_obj(kBombSlot, kObjHue) = 20.0f;
    game_obj(kBombSlot, kObjChain) = 0.0f;
    game_plr(kPlrArmed) = 0.0f;
    game_plr(kPlrCharge) = 0.0f;
    game_sound(kSfxDrop);
}
