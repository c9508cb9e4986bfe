// The pause menu: a turning backdrop, the wobbling title, a ball-and-ring toy to play with while
// paused, and a sliding column of three buttons (end game, resume, options).
#include <cmath>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

constexpr int key_latch = 1;
constexpr float ring_radius = 196.0f;
constexpr int cursor_end = 0, cursor_resume = 1, cursor_options = 2;

struct Hub {
    float x, y;
};

Hub hub() { return {bb_tova_jscrw - 256.0f, static_cast<float>(bb_tova_jscrh / 2)}; }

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
        bb_tova_DrawImg(tova_img_rings, h.x, h.y, layer.frame);
    }
}

void title(int t) {
    bb_tova_ResetDraw();
    float x = static_cast<float>(hub().x + tova_sin(static_cast<float>(t / 40)) * 64);
    float y = static_cast<float>(bb_tova_jscrh * 0.5f - tova_cos(static_cast<float>(t / 30)) * 32);
    bb_tova_Text(x, y, String(u"Paused"), 1, 1, t * 0.25f, 16);
}

// The stick or pointer turns the ring and spins the trail.
void toy_input() {
    int block = bb_tova_TOVA_MixControls == 1 ? 1 : 0;
    float s = bb_tova_mdAll > 0 ? bb_tova_mPadx
                                : bb_tova_TOVA_Control[block * tova_block_size + tova_ctl_stick0_x];
    float& spin = toy(tova_toy_spin);
    spin += 0.25f * s;
    if (spin > 0.0f) spin = spin > 0.02f ? spin - 0.02f : 0.0f;
    else if (spin < 0.0f) spin = spin < -0.02f ? spin + 0.02f : 0.0f;
    spin = tova_clamp(spin, -4.0f, 4.0f);
    toy(tova_toy_ring) = std::fmod(toy(tova_toy_ring) + 4 * s, 360.0f);
}

// A ball off the screen (or still at the reset position) starts again from the hub.
void launch() {
    float x = toy(tova_toy_ball_x), y = toy(tova_toy_ball_y);
    bool away = x < -32 || y < -32 || x > bb_tova_jscrw + 32 || y > bb_tova_jscrh + 32;
    if (!away && !(x == 0.0f && y == 0.0f)) return;
    Hub h = hub();
    toy(tova_toy_speed) = 3;
    toy(tova_toy_ball_x) = h.x;
    toy(tova_toy_ball_y) = h.y;
    float u1 = bb_random_Rnd();
    float u2 = bb_random_Rnd();
    float f = 1 + 1.5f * u2;
    float a = 360 * u1;
    toy(tova_toy_velocity_x) = static_cast<float>(tova_sin(a) * f);
    toy(tova_toy_velocity_y) = static_cast<float>(-tova_cos(a) * f);
    toy(tova_toy_best) = std::max(toy(tova_toy_best), toy(tova_toy_rally));
    toy(tova_toy_rally) = 0;
}

void bounce() {
    Hub h = hub();
    float bx = toy(tova_toy_ball_x), by = toy(tova_toy_ball_y);
    float v = toy(tova_toy_speed) - 1.5f + 1.5f * bb_random_Rnd();
    if (toy(tova_toy_cooldown) >= 1) return;
    bb_tova_PlaySFX(tova_sfx_move);
    float b = toy(tova_toy_ring) + 180;
    toy(tova_toy_velocity_x) = static_cast<float>(tova_sin(b) * v);
    toy(tova_toy_velocity_y) = static_cast<float>(-tova_cos(b) * v);
    toy(tova_toy_speed) += 0.1f;
    toy(tova_toy_rally) += 1;
    int n = TruncToInt(toy(tova_toy_rally));
    if (n < tova_toy_trail_points) {
        int e = 5 * n + 10;
        toy(e) = static_cast<float>(
            std::atan2(static_cast<double>(bx - h.x), static_cast<double>(h.y - by)) / 0.017453292);
        toy(e + 1) = 0.5f + bb_random_Rnd();
        toy(e + 2) = 20.0f * n;
    }
}

void paddles() {
    Hub h = hub();
    for (int i = -16; i <= 16; ++i) {
        float a = i + toy(tova_toy_ring);
        float px = static_cast<float>(h.x + tova_sin(a) * ring_radius);
        float py = static_cast<float>(bb_tova_jscrh * 0.5f - tova_cos(a) * ring_radius);
        bb_tova_Rect(px - 4, py - 4, 9, 9, 0, 0);
        if (std::fabs(toy(tova_toy_ball_x) - px) < 10 &&
            std::fabs(toy(tova_toy_ball_y) - py) < 10) {
            bounce();
            toy(tova_toy_cooldown) = 20;
        }
    }
}

void move_ball() {
    toy(tova_toy_ball_x) += toy(tova_toy_velocity_x);
    toy(tova_toy_ball_y) += toy(tova_toy_velocity_y);
    float& cooldown = toy(tova_toy_cooldown);
    cooldown = cooldown < 1 || cooldown > 20 ? -1 : cooldown - 1;
    bb_tova_Rect(toy(tova_toy_ball_x) - 6, toy(tova_toy_ball_y) - 6, 13, 13, 0, 0);
}

// A coloured polyline from the hub through the ring points of the rally's hits.
void trail(int t) {
    Hub h = hub();
    float px = h.x, py = h.y;
    float rally = toy(tova_toy_rally);
    for (int n = 1; n <= rally && n < tova_toy_trail_points; ++n) {
        bb_tova_InkRot(static_cast<float>(t / 24 + 20 * n), 1, 1);
        int e = 5 * n + 10;
        float qx = static_cast<float>(h.x + tova_sin(toy(e)) * ring_radius);
        float qy = static_cast<float>(h.y - tova_cos(toy(e)) * ring_radius);
        bb_tova_Line(px, py, qx, qy);
        px = qx;
        py = qy;
        toy(e) += toy(e + 1) * toy(tova_toy_spin) * 0.05f;
    }
}

void score() {
    bb_tova_SetSize(0.5f);
    String text = String(TruncToInt(toy(tova_toy_best))) + String(u":") +
                  String(TruncToInt(toy(tova_toy_rally)));
    bb_tova_Text(bb_tova_jscrw - 8.0f, bb_tova_jscrh - 8.0f, text, 2, 2);
}

// Draws the button column; sets which buttons a pointer is on.
void buttons(bool hit[3]) {
    Array<int>& menu = bb_tova_TOVA_MenuPos;
    float x = static_cast<float>(menu[tova_menu_pause_column]);
    float mid = static_cast<float>(bb_tova_jscrh / 2);
    bb_tova_SetSize(0.75f);
    bb_tova_DrawImg(tova_img_icons, x, mid - 128, 1);
    hit[cursor_end] = tova_ButtonHit(tova_img_icons, x, mid - 128) != 0;
    bb_tova_DrawImg(tova_img_icons, x, mid, 3);
    hit[cursor_resume] = tova_ButtonHit(tova_img_icons, x, mid) != 0;

    int& gear = menu[tova_menu_pause_gear];
    if (menu[tova_menu_pause_cursor] == cursor_options) gear = tova_rem(gear + 1, 360);
    bb_tova_SetRot(static_cast<float>(gear));
    bb_tova_DrawImg(tova_img_icons, x, mid + 128, 13);
    bb_tova_SetRot(-2.0f * gear);
    bb_tova_DrawImg(tova_img_icons, x, mid + 128, 12);
    hit[cursor_options] = tova_ButtonHit(tova_img_icons, x, mid + 128) != 0;
    bb_tova_SetRot(4.0f * gear);
    bb_tova_DrawImg(tova_img_icons, x, mid + 128, 14);

    bb_tova_SetRot(0);
    bb_tova_SetSize(1.025f);
    bb_tova_Alpha(0.5f);
    bb_tova_DrawImg(tova_img_icons, x, mid + (menu[tova_menu_pause_cursor] - 1) * 128.0f, 6);
}

// Up and down move the cursor; button 1 or 2 presses the button under it.
void keys(bool pressed[3]) {
    Array<int>& menu = bb_tova_TOVA_MenuPos;
    int& latch = bb_tova_kdis[key_latch];
    bool up = bb_tova_PlayKey(tova_ctl_up, -2) != 0.0f;
    bool down = bb_tova_PlayKey(tova_ctl_down, -2) != 0.0f;
    bool confirm = bb_tova_PlayKey(tova_ctl_button1, -2) != 0.0f ||
                   bb_tova_PlayKey(tova_ctl_button1 + 1, -2) != 0.0f;
    if (!up && !down && !confirm) latch = 0;
    int& cursor = menu[tova_menu_pause_cursor];
    auto move = [&](int step) {
        cursor += step;
        latch = 1;
        menu[tova_menu_pause_idle] = 0;
        bb_tova_PlaySFX(tova_sfx_move);
    };
    if (up && cursor > cursor_end && latch == 0) move(-1);
    if (down && cursor < cursor_options && latch == 0) move(1);
    if (confirm && latch == 0 && cursor >= cursor_end && cursor <= cursor_options)
        pressed[cursor] = true;
}

void act(const bool pressed[3]) {
    if (pressed[cursor_end]) {
        bb_tova_LockKeys();
        bb_tova_TOVA_Paused = 0;
        bb_tova_PlaySFX(tova_sfx_choose);
        bb_tova_EndGame(2);
    }
    if (pressed[cursor_resume]) {
        bb_tova_LockKeys();
        bb_tova_TOVA_Paused = 0;
        bb_tova_PlaySFX(tova_sfx_choose);
        bb_tova_ResumeTune();
    }
    if (pressed[cursor_options]) {
        bb_tova_LockKeys();
        bb_tova_PlaySFX(tova_sfx_choose);
        tova_OpenOptions();
    }
}

// The column slides in while in use and out after about ten idle seconds.
void slide() {
    Array<int>& menu = bb_tova_TOVA_MenuPos;
    int& x = menu[tova_menu_pause_column];
    int& idle = menu[tova_menu_pause_idle];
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

int bb_tova_Pause_Menu() {
    int t = tova_host->Millisecs();
    backdrop(t);
    title(t);
    toy_input();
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
