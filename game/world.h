// Named access to the framework's world tables as the game lays them out: grid cells of 10
// floats on a fixed row pitch of 128 cells, player 1's record and object slots of 10 floats.
#pragma once

#include "framework/tova.h"

constexpr int game_row_pitch = 128;
constexpr int game_cell_floats = 10;
constexpr int game_cell_size = 32;  // pixels per cell

// Cell fields.
constexpr int game_cell_kind = 0;  // 0 outside, 1 wall, 2 floor; during generation 0 open, 1 solid
constexpr int game_cell_work = 1;
constexpr int game_cell_label = 2;
constexpr int game_kind_wall = 1;
constexpr int game_kind_floor = 2;

// Player 1's elements.
constexpr int game_plr_x = 1;
constexpr int game_plr_y = 2;
constexpr int game_plr_walk_factor = 11;
constexpr int game_plr_bomb_running = 15;
constexpr int game_plr_armed = 21;
constexpr int game_plr_charge = 22;
constexpr int game_plr_bombs = 55;
constexpr int game_plr_width = 61;  // highest cell index in x; 62 in y
constexpr int game_plr_height = 62;
constexpr int game_plr_area = 66;
constexpr int game_plr_target_area = 67;
constexpr int game_plr_complete = 69;

// Object slots and their elements.
constexpr int game_crawlers = 51;  // slots 0..50
constexpr int game_bomb_slot = 100;
constexpr int game_live_slots = 101;
constexpr int game_obj_state = 0;
constexpr int game_obj_x = 1;
constexpr int game_obj_y = 2;
constexpr int game_obj_speed = 3;  // the radius once it explodes
constexpr int game_obj_dir = 4;
constexpr int game_obj_hue = 7;
constexpr int game_obj_look = 8;
constexpr int game_obj_chain = 9;
constexpr int game_state_crawler = 1;
constexpr int game_state_blast = 2;
constexpr int game_state_bomb = 3;
constexpr int game_state_strong = 4;

constexpr int game_level_size = 32;       // cells 0..32 in each direction
constexpr int game_max_target_area = 300;
constexpr int game_area_tolerance = 30;   // a level is accepted within this of the target

inline float& game_cell(int x, int y, int field) {
    return bb_tova_grid[(y * game_row_pitch + x) * game_cell_floats + field];
}
inline float& game_plr(int element) { return bb_tova_plr[element]; }
inline float& game_obj(int slot, int element) { return bb_tova_obj[slot * kObjRecord + element]; }

// Whether the level just built is still too far from its target area.
inline bool game_level_rejected() {
    float d = game_plr(game_plr_area) - game_plr(game_plr_target_area);
    return d >= game_area_tolerance || d <= -game_area_tolerance;
}

// The game's own image and sound slots.
constexpr int game_img_sprites = 1;  // frame 0 player, 2 player with a bomb running, 7.. crawlers
constexpr int game_img_title_art = 68;
constexpr int game_img_title_logo = 69;
constexpr int game_img_logo_tiles = 95;  // the loading screen's logo, cut into 32 x 32 tiles
constexpr int game_img_font = 99;
constexpr int game_sfx_bonus_two = 1;
constexpr int game_sfx_bonus_one = 2;
constexpr int game_sfx_bonus_none = 3;
constexpr int game_sfx_game_over = 5;
constexpr int game_sfx_charge = 6;
constexpr int game_sfx_strong = 7;
constexpr int game_sfx_catch = 10;  // 10..12
constexpr int game_sfx_target_catch = 13;
constexpr int game_sfx_drop = 14;

// A sound at a random rate, full volume, centred.
inline void game_sound(int slot) { bb_tova_PlaySFX(slot, -1.0f, 1.0f, 0.0f); }

inline bool game_pointer_down() { return bb_tova_mdAll >= 1; }

// Every key and pointer latch held: nothing acts until it is released.
inline void game_hold_latches() {
    for (int i = 0; i < 50; ++i) {
        bb_tova_kdis[i] = 1;
        bb_tova_mdis[i] = 1;
    }
}

// The background colour the screen eases toward, fully opaque.
inline void game_background(float r, float g, float b) {
    bb_tova_TOVA_DrawStyle[kStyleBgTarget] = r;
    bb_tova_TOVA_DrawStyle[kStyleBgTarget + 1] = g;
    bb_tova_TOVA_DrawStyle[kStyleBgTarget + 2] = b;
    bb_tova_TOVA_DrawStyle[kStyleBgAlpha] = 1.0f;
}
