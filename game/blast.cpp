// Blasts growing and catching crawlers in scoring chains, and the end of a play update: the
// level-complete sequence with its bonus, the game-over test and whether a bomb may drop.
#include <cmath>

#include "game/game.h"
#include "game/world.h"

namespace {

constexpr float kBlastEnd = 80.0f;  // ordinary and strong blasts
constexpr float kBombEnd = 127.0f;
constexpr float kReach = 128.0f;    // no catch this far away on either axis
constexpr int kCompleteUpdates = 90;

void throw_sparks(float x, float y) {
    for (int k = 0; k < 360; k += 90) {
        float speed = bb_random_Rnd() + 0.5f;
        int angle = bb_tova_Rand(40, 50);
        int colour = bb_tova_Rand(1, 9);
        bb_tova_ThrowParticle(x, y, 4, colour, static_cast<float>(angle + k), speed);
    }
}

// Each level end raises the target area by 10 twice: once when it is won and once just before
// the next level is built.
void raise_target_area() {
    game_plr(kPlrTargetArea) =
        std::fmin(game_plr(kPlrTargetArea) + 10.0f, static_cast<float>(kMaxTargetArea));
}

// Winning pays by the bombs left: 2 -> 1000, 1 -> 500, 0 -> 250; any other count pays nothing.
void pay_bonus(int bombs) {
    static const int kSounds[] = {kSfxBonusNone, kSfxBonusOne, kSfxBonusTwo};
    static const int kPoints[] = {250, 500, 1000};
    if (bombs >= 0 && bombs <= 2) {
        game_sound(kSounds[bombs]);
        game_plr(kPlrComplete) = 1.0f;
        bb_tova_Gimme(kPoints[bombs], kNoParticle, 0, 1);
    }
    raise_target_area();
}

void show_complete() {
    bb_tova_ResetDraw();
    float cx = static_cast<float>(bb_tova_jscrw / 2), cy = static_cast<float>(bb_tova_jscrh / 2);
    bb_tova_Text(cx - 64, cy - 32, String(u"Level"), 1, 1);
    bb_tova_Text(cx + 64, cy + 32, String(u"Complete"), 1, 1);
}

}  // namespace

void c_MyGame::blast(int s, PlayCounts& counts) {
    float state = game_obj(s, kObjState);
    float& radius = game_obj(s, kObjSpeed);
    radius += state == kStateBlast ? 4.0f : 7.0f;
    ++counts.blasts;

    float bx = game_obj(s, kObjX), by = game_obj(s, kObjY);
    bb_tova_ResetDraw();
    bb_tova_InkRot(game_obj(s, kObjHue), 1, 1);
    bb_tova_Alpha(0.5f);
    bb_tova_Oval(bx - bb_tova_scrx, by - bb_tova_scry, 2 * radius, 2 * radius, 1, 1);

    if ((radius > kBlastEnd && state != kStateBomb) || radius > kBombEnd)
        game_obj(s, kObjState) = 0.0f;

    // A blast that ends still catches in this update.
    for (int c = 0; c < kLiveSlots; ++c) {
        if (game_obj(c, kObjState) != kStateCrawler) continue;
        float cx = game_obj(c, kObjX), cy = game_obj(c, kObjY);
        float dx = bx - cx, dy = by - cy;
        if (!(std::fabs(dx) < kReach && std::fabs(dy) < kReach)) continue;
        if (!(std::sqrt(dx * dx + dy * dy) < radius)) continue;

        float& chain = game_obj(s, kObjChain);
        chain += 1;
        bb_tova_Gimme(TruncToInt(chain), cx, cy, 1);
        throw_sparks(cx, cy);
        game_obj(c, kObjState) = kStateBlast;
        game_obj(c, kObjHue) = 360.0f * bb_random_Rnd();
        if (s < m_targetCount) {
            // A target's blast makes strong blasts.
            game_obj(c, kObjState) = kStateStrong;
            game_sound(kSfxTargetCatch);
            game_sound(kSfxStrong);
        } else {
            game_sound(bb_tova_Rand(kSfxCatch, kSfxCatch + 2));
        }
        game_obj(c, kObjChain) = chain;
    }
}

void c_MyGame::end_of_update(const PlayCounts& counts, bool charged) {
    bool any_blast = counts.blasts > 0;
    bool may_drop = false;
    bool level_built = false;
    if (game_plr(kPlrComplete) > 0 && !any_blast) {
        float& complete = game_plr(kPlrComplete);
        complete += 1;
        show_complete();
        if (complete > kCompleteUpdates) {
            // The new level is judged against its final target area; this update's count of live
            // targets belongs to the old one.
            raise_target_area();
            p_GetLev();
            level_built = true;
        }
    } else if (any_blast) {
        if (!charged) {
            if (!game_pointer_down()) bb_tova_kdis[kLatchButton1] = 0;
        }
        return;
    } else {
        may_drop = true;
    }

    if (game_plr(kPlrComplete) == 0 && !level_built) {
        int bombs = TruncToInt(game_plr(kPlrBombs));
        if (counts.targets < 1) {
            pay_bonus(bombs);
            may_drop = false;
        } else if (bombs == 0 && bb_tova_TOVA_EndofGame == 0) {
            game_sound(kSfxGameOver);
            bb_tova_TOVA_EndofGame = 1;
            bb_tova_TOVA_EndReason = 0;
            bb_tova_TOVA_MusicPlaying = 0;
            may_drop = false;
        }
    }
    if (charged) {
        if (may_drop) drop();
        return;
    }
    if (!game_pointer_down()) bb_tova_kdis[kLatchButton1] = 0;
}
