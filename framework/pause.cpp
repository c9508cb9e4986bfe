// The pause menu: a turning backdrop, the wobbling title, a ball-and-ring toy to play with while
// paused, and a sliding column of three buttons (end game, resume, options).
#include <cmath>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

// Distance in virtual pixels from the hub to the paddle squares and to the trail points.
constexpr float kRingRadius = 196.0f;
// Cursor values are also button rows: each row sits at (cursor - 1) * 128 from the middle of the
// screen.
constexpr int kCursorEnd = 0, kCursorResume = 1, kCursorOptions = 2;

struct Hub {
    float x, y;
};

Hub hub() { return {bb_tova_jscrw - 256.0f, static_cast<float>(bb_tova_jscrh / 2)}; }

// The toy's state lives in bb_tova_paused between frames; trail point n uses the five elements
// from 5 * n + 10.
float& toy(int e) { return bb_tova_paused[e]; }

void backdrop(int t) {
    Hub h = hub();
    bb_tova_ResetDraw();
    bb_tova_Alpha(0.2f);
    const struct {
        int frame;
        float scale, rotation;
    } layers[] = {{1, 1.0f, t / 48.0f}, {2, 1.5f, -t / 51.0f}, {1, 2.0f, t / 62.0f}};
    for (const auto& layer : layers) {
        bb_tova_SetSize(layer.scale);
        bb_tova_SetRot(layer.rotation);
        bb_tova_DrawImg(kImgRings, h.x, h.y, layer.frame);
    }
}

void title(int t) {
    bb_tova_ResetDraw();
    // The divisions are integer ones, so the title's path moves in steps of 40 and 30 ms.
    float x = static_cast<float>(hub().x + tova_sin(static_cast<float>(t / 40)) * 64);
    float y = static_cast<float>(bb_tova_jscrh * 0.5f - tova_cos(static_cast<float>(t / 30)) * 32);
    bb_tova_Text(x, y, String(u"Paused"), 1, 1, t * 0.25f, 16);
}

// The stick or pointer turns the ring and spins the trail.
void toy_input() {
    // A pointer in use overrides the stick. Otherwise the stick comes from control block 1 when
    // MixControls is 1, else from block 0.
    int block = bb_tova_TOVA_MixControls == 1 ? 1 : 0;
    float s = bb_tova_mdAll > 0 ? bb_tova_mPadx
                                : bb_tova_TOVA_Control[block * kBlockSize + kCtlStick0X];
    float& spin = toy(kToySpin);
    spin += 0.25f * s;
    // Spin decays by 0.02 per update toward 0 and is then clamped to ±4: 1 becomes 0.98 with no
    // input, and 0.01 becomes 0.
    if (spin > 0.0f) spin = spin > 0.02f ? spin - 0.02f : 0.0f;
    else if (spin < 0.0f) spin = spin < -0.02f ? spin + 0.02f : 0.0f;
    spin = tova_clamp(spin, -4.0f, 4.0f);
    toy(kToyRing) = std::fmod(toy(kToyRing) + 4 * s, 360.0f);
}

// A ball off the screen (or still at the reset position) starts again from the hub.
void launch() {
    float x = toy(kToyBallX), y = toy(kToyBallY);
    bool away = x < -32 || y < -32 || x > bb_tova_jscrw + 32 || y > bb_tova_jscrh + 32;
    // A ball at exactly (0, 0) is treated as never launched.
    if (!away && !(x == 0.0f && y == 0.0f)) return;
    Hub h = hub();
    toy(kToySpeed) = 3;
    toy(kToyBallX) = h.x;
    toy(kToyBallY) = h.y;
    // The draws come in this order: direction first, then a speed factor from 1 to 2.5.
    float u1 = bb_random_Rnd();
    float u2 = bb_random_Rnd();
    float f = 1 + 1.5f * u2;
    float a = 360 * u1;
    toy(kToyVelocityX) = static_cast<float>(tova_sin(a) * f);
    toy(kToyVelocityY) = static_cast<float>(-tova_cos(a) * f);
    toy(kToyBest) = std::max(toy(kToyBest), toy(kToyRally));
    toy(kToyRally) = 0;
}

void bounce() {
    Hub h = hub();
    float bx = toy(kToyBallX), by = toy(kToyBallY);
    // The draw is taken before the cooldown test, so a blocked bounce still moves the generator a
    // step.
    float v = toy(kToySpeed) - 1.5f + 1.5f * bb_random_Rnd();
    if (toy(kToyCooldown) >= 1) return;
    bb_tova_PlaySFX(kSfxMove);
    // The ball leaves opposite the ring's angle, back across the hub.
    float b = toy(kToyRing) + 180;
    toy(kToyVelocityX) = static_cast<float>(tova_sin(b) * v);
    toy(kToyVelocityY) = static_cast<float>(-tova_cos(b) * v);
    toy(kToySpeed) += 0.1f;
    toy(kToyRally) += 1;
    int n = TruncToInt(toy(kToyRally));
    // The trail stores the hit's angle about the hub in degrees (0 straight up), a drift factor
    // from 0.5 to 1.5, and 20 * n. For example, rally 1 fills elements 15 to 17.
    if (n < kToyTrailPoints) {
        int e = 5 * n + 10;
        toy(e) = static_cast<float>(
            std::atan2(static_cast<double>(bx - h.x), static_cast<double>(h.y - by)) / 0.017453292);
        toy(e + 1) = 0.5f + bb_random_Rnd();
        toy(e + 2) = 20.0f * n;
    }
}

void paddles() {
    Hub h = hub();
    // There are 33 squares at one-degree steps, within 16 of the ring angle. Several squares may
    // touch the ball, but the cooldown set after the first makes the rest return early.
    for (int i = -16; i <= 16; ++i) {
        float a = i + toy(kToyRing);
        float px = static_cast<float>(h.x + tova_sin(a) * kRingRadius);
        float py = static_cast<float>(bb_tova_jscrh * 0.5f - tova_cos(a) * kRingRadius);
        bb_tova_Rect(px - 4, py - 4, 9, 9, 0, 0);
        if (std::fabs(toy(kToyBallX) - px) < 10 &&
            std::fabs(toy(kToyBallY) - py) < 10) {
            bounce();
            toy(kToyCooldown) = 20;
        }
    }
}

void move_ball() {
    toy(kToyBallX) += toy(kToyVelocityX);
    toy(kToyBallY) += toy(kToyVelocityY);
    float& cooldown = toy(kToyCooldown);
    // Values from 1 to 20 count down, and anything else becomes -1. A cooldown of 20 thus reaches
    // 0, and bounces are allowed again, about 20 updates later.
    cooldown = cooldown < 1 || cooldown > 20 ? -1 : cooldown - 1;
    bb_tova_Rect(toy(kToyBallX) - 6, toy(kToyBallY) - 6, 13, 13, 0, 0);
}

// A coloured polyline from the hub through the ring points of the rally's hits.
void trail(int t) {
    Hub h = hub();
    float px = h.x, py = h.y;
    float rally = toy(kToyRally);
    // Each drawn point then drifts by factor * spin * 0.05, so the spin bends the trail on later
    // frames.
    for (int n = 1; n <= rally && n < kToyTrailPoints; ++n) {
        bb_tova_InkRot(static_cast<float>(t / 24 + 20 * n), 1, 1);
        int e = 5 * n + 10;
        float qx = static_cast<float>(h.x + tova_sin(toy(e)) * kRingRadius);
        float qy = static_cast<float>(h.y - tova_cos(toy(e)) * kRingRadius);
        bb_tova_Line(px, py, qx, qy);
        px = qx;
        py = qy;
        toy(e) += toy(e + 1) * toy(kToySpin) * 0.05f;
    }
}

// Shows best:rally in the bottom-right corner.
void score() {
    bb_tova_SetSize(0.5f);
    String text = String(TruncToInt(toy(kToyBest))) + String(u":") +
                  String(TruncToInt(toy(kToyRally)));
    bb_tova_Text(bb_tova_jscrw - 8.0f, bb_tova_jscrh - 8.0f, text, 2, 2);
}

// Draws the button column; sets which buttons a pointer is on.
void buttons(bool hit[3]) {
    Array<int>& menu = bb_tova_TOVA_MenuPos;
    float x = static_cast<float>(menu[kMenuPauseColumn]);
    float mid = static_cast<float>(bb_tova_jscrh / 2);
    bb_tova_SetSize(0.75f);
    bb_tova_DrawImg(kImgIcons, x, mid - 128, 1);
    // Pointer hits fill the same array that keys fills next, so act sees both.
    hit[kCursorEnd] = tova_ButtonHit(kImgIcons, x, mid - 128) != 0;
    bb_tova_DrawImg(kImgIcons, x, mid, 3);
    hit[kCursorResume] = tova_ButtonHit(kImgIcons, x, mid) != 0;

    int& gear = menu[kMenuPauseGear];
    // The gear turns only while the cursor is on Options; its three layers turn at 1, -2 and 4
    // times its angle.
    if (menu[kMenuPauseCursor] == kCursorOptions) gear = tova_rem(gear + 1, 360);
    bb_tova_SetRot(static_cast<float>(gear));
    bb_tova_DrawImg(kImgIcons, x, mid + 128, 13);
    bb_tova_SetRot(-2.0f * gear);
    bb_tova_DrawImg(kImgIcons, x, mid + 128, 12);
    hit[kCursorOptions] = tova_ButtonHit(kImgIcons, x, mid + 128) != 0;
    bb_tova_SetRot(4.0f * gear);
    bb_tova_DrawImg(kImgIcons, x, mid + 128, 14);

    bb_tova_SetRot(0);
    bb_tova_SetSize(1.025f);
    bb_tova_Alpha(0.5f);
    bb_tova_DrawImg(kImgIcons, x, mid + (menu[kMenuPauseCursor] - 1) * 128.0f, 6);
}

// Up and down move the cursor; button 1 or 2 presses the button under it.
void keys(bool pressed[3]) {
    Array<int>& menu = bb_tova_TOVA_MenuPos;
    // Once a key has acted, the latch blocks every key until up, down and both buttons are all
    // released, so holding a key moves only one step.
    int& latch = bb_tova_kdis[kLatchPauseMenu];
    bool up = bb_tova_PlayKey(kCtlUp, -2) != 0.0f;
    bool down = bb_tova_PlayKey(kCtlDown, -2) != 0.0f;
    bool confirm = bb_tova_PlayKey(kCtlButton1, -2) != 0.0f ||
                   bb_tova_PlayKey(kCtlButton2, -2) != 0.0f;
    if (!up && !down && !confirm) latch = 0;
    int& cursor = menu[kMenuPauseCursor];
    auto move = [&](int step) {
        cursor += step;
        latch = 1;
        menu[kMenuPauseIdle] = 0;
        bb_tova_PlaySFX(kSfxMove);
    };
    // If up and down come together, up moves first and sets the latch, which blocks down.
    if (up && cursor > kCursorEnd && latch == 0) move(-1);
    if (down && cursor < kCursorOptions && latch == 0) move(1);
    // The range check keeps the cursor a valid index into pressed.
    if (confirm && latch == 0 && cursor >= kCursorEnd && cursor <= kCursorOptions)
        pressed[cursor] = true;
}

// End and Resume clear the pause, but Options leaves it set. Each action locks the keys before the
// sound.
void act(const bool pressed[3]) {
    if (pressed[kCursorEnd]) {
        bb_tova_LockKeys();
        bb_tova_TOVA_Paused = 0;
        bb_tova_PlaySFX(kSfxChoose);
        bb_tova_EndGame(2);
    }
    if (pressed[kCursorResume]) {
        bb_tova_LockKeys();
        bb_tova_TOVA_Paused = 0;
        bb_tova_PlaySFX(kSfxChoose);
        bb_tova_ResumeTune();
    }
    if (pressed[kCursorOptions]) {
        bb_tova_LockKeys();
        bb_tova_PlaySFX(kSfxChoose);
        tova_OpenOptions();
    }
}

// The column slides in while in use and out after about ten idle seconds.
void slide() {
    Array<int>& menu = bb_tova_TOVA_MenuPos;
    int& x = menu[kMenuPauseColumn];
    int& idle = menu[kMenuPauseIdle];
    // From -64, a pointer in use brings the column fully in after 16 updates. With no pointer, it
    // slides in during the first 30 idle updates and out at 4 a frame after 580; idle stops
    // counting at 600.
    if (bb_tova_mdAll > 0) {
        idle = 0;
        x += 8;
    } else if (idle <= 29) {
        x += 8;
    } else if (idle > 580) {
        x -= 4;
    }
    x = tova_clamp(x, -64, 64);
    if (idle < 600) ++idle;
}

}  // namespace

// The order matters: the buttons and then the keys fill pressed before act reads it, and slide
// moves the column for the next frame.
int bb_tova_Pause_Menu() {
    int t = tova_host->Millisecs();
    backdrop(t);
    title(t);
    toy_input();
    // This green is used by the paddle squares, the ball and the score; the trail sets its own
    // colour.
    bb_tova_SetCol(100, 255, 100);
    launch();
    paddles();
    move_ball();
    trail(t);
    score();
    bool pressed[3] = {};
    buttons(pressed);
    keys(pressed);
    act(pressed);
    slide();
    return 0;
}
