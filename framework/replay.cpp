// Handing the recorded list over at the end of an update, and replaying the kept list at every
// render: the virtual screen from the window size, the background, the base matrix, the records,
// and the camera's easing.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

// A list holding fewer records than this leaves the previous picture on screen.
constexpr int min_records_to_show = 16;
constexpr int max_replayed = 4999;

// Device pixels per virtual unit. A window of size 0 (minimised) keeps the previous scale and
// virtual screen.
void fit_virtual_screen(int w, int h, int width) {
    float target = static_cast<float>(bb_tova_TOVA_TargetSize);
    float scale = std::fmax(w / target, h / target);
    if (width > 0) scale = static_cast<float>(w) / width;
    if (bb_tova_TOVA_OptCred == 1) scale = std::fmax(w / 800.0f, h / 800.0f);
    if (!(scale > 0.0f) || std::isinf(scale) || w <= 0 || h <= 0) return;
    bb_tova_TOVA_Scale = scale;
    bb_tova_jscrw = tova_trunc(w / scale);
    bb_tova_jscrh = tova_trunc(h / scale);
}

void paint_background(int w, int h) {
    const Array<float>& style = bb_tova_TOVA_DrawStyle;
    if (bb_tova_TOVA_Paused == 1) {
        tova_graphics->SetColor(0.0f, 0.0f, 0.0f);
        tova_graphics->SetAlpha(1.0f);
    } else {
        tova_graphics->SetColor(style[tova_style_bg_red], style[tova_style_bg_red + 1],
                                style[tova_style_bg_red + 2]);
        tova_graphics->SetAlpha(style[tova_style_bg_alpha]);
    }
    tova_graphics->DrawRect(-128.0f, -128.0f, static_cast<float>(w + 256),
                            static_cast<float>(h + 256));
}

void set_base_matrix(int w, int h) {
    float overscan = static_cast<float>(bb_tova_TOVA_Set[tova_set_overscan]);
    float s = (1.0f - 2.0f * (overscan / 101.0f)) * bb_tova_TOVA_Scale;
    tova_graphics->SetMatrix(s, 0.0f, 0.0f, s, 0.0f, 0.0f);
    float shift_y = w > 0 ? 10.0f * overscan * h / w : 0.0f;
    tova_graphics->Transform(1.0f, 0.0f, 0.0f, 1.0f, 10.0f * overscan, shift_y);
}

// The bits of a float: a repeated value is the same value, zero signs and NaNs included.
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// The triangle's corners go to the device in one array made once outside the collector (never
// traced, never freed), so a render allocates nothing.
Array<float> triangle_points() {
    using Body = Array<float>::Rep;
    alignas(Body) static unsigned char block[sizeof(Body) + 6 * sizeof(float)];
    static Body* body = [] {
        Body* made = new (block) Body(gc_object::unmanaged_tag{});
        made->length = 6;
        return made;
    }();
    return Array<float>(body);
}

// One replay of the kept list. Nothing that the records call changes the alpha, the colour or
// the image slots, so a record that repeats the alpha, the colour or the image slot of the
// record before it leaves them as they are instead of setting or looking them up again.
class Replay {
public:
    void record(const float* e) {
        if (!previous || bits(e[tova_style_alpha]) != bits(previous[tova_style_alpha])) {
            tova_graphics->SetAlpha(e[tova_style_alpha]);
        }
        if (!previous ||
            std::memcmp(e + tova_style_red, previous + tova_style_red, 3 * sizeof(float)) != 0) {
            tova_graphics->SetColor(e[tova_style_red], e[tova_style_red + 1],
                                    e[tova_style_red + 2]);
        }
        previous = e;
        const float* op = e + tova_record_operands;
        float command = e[tova_record_command];
        if (command == tova_cmd_image) {
            image(e);
        } else if (command == tova_cmd_rect) {
            tova_graphics->DrawRect(op[0], op[1], op[2], op[3]);
        } else if (command == tova_cmd_oval) {
            tova_graphics->DrawOval(op[0], op[1], op[2], op[3]);
        } else if (command == tova_cmd_triangle) {
            Array<float> points = triangle_points();
            for (int i = 0; i < 6; ++i) points[i] = op[i];
            tova_graphics->DrawPoly(points);
        } else if (command == tova_cmd_line) {
            tova_graphics->DrawLine(op[0], op[1], op[2], op[3]);
        } else if (command == tova_cmd_skew) {
            float scale = bb_tova_TOVA_Scale;
            tova_graphics->SetMatrix(scale, e[tova_style_skew_y], e[tova_style_skew_x], scale, 0.0f,
                                     0.0f);
        } else if (command == tova_cmd_blend) {
            tova_graphics->SetBlend(0);
            if (op[0] == 3.0f) tova_graphics->SetBlend(1);
        }
    }

private:
    const float* previous = nullptr;  // the record before, whose alpha and colour are set
    bool slot_known = false;
    uint32_t slot_bits = 0;  // the last image record's slot element, and what it gave
    c_Image* slot_image = nullptr;
    int slot_frames = 0;

    void image(const float* e) {
        if (!slot_known || bits(e[tova_record_slot]) != slot_bits) {
            int slot;
            slot_image = tova_index(e[tova_record_slot], tova_image_slots, slot)
                             ? bb_tova_TOVA_Img[slot]
                             : nullptr;
            slot_frames = slot_image ? tova_graphics->ImageFrames(slot_image) : 0;
            slot_bits = bits(e[tova_record_slot]);
            slot_known = true;
        }
        int frame;
        if (!slot_image || !tova_index(e[tova_record_operands + 2], slot_frames, frame)) return;
        tova_graphics->DrawImage(slot_image, e[tova_record_operands], e[tova_record_operands + 1],
                                 e[tova_style_rotation], e[tova_style_scale_x],
                                 e[tova_style_scale_y], frame);
    }
};

void ease_camera() {
    bb_tova_TOVA_ScrollX = (bb_tova_scrx - bb_tova_aimx) / bb_tova_TOVA_ScrollSpeedX;
    bb_tova_TOVA_ScrollY = (bb_tova_scry - bb_tova_aimy) / bb_tova_TOVA_ScrollSpeedY;
    bb_tova_scrx -= bb_tova_TOVA_ScrollX;
    bb_tova_scry -= bb_tova_TOVA_ScrollY;
}

}  // namespace

int bb_tova_Buffer() {
    bb_tova_DoParticles();
    if (bb_tova_TOVA_DebugMode == 1) {
        bb_tova_ResetDraw();
        bb_tova_SetSize(0.5f, 0.5f);
        if (bb_tova_TOVA_Font != 0) {
            const Array<float>& data = bb_tova_TOVA_Data;
            String line =
                String(u"Update ") + String(tova_trunc(data[tova_data_updates_per_second])) +
                String(u" - Render ") + String(tova_trunc(data[tova_data_renders_per_second])) +
                String(u" (") + String(tova_trunc(data[tova_data_records_replayed])) +
                String(u" sprites)");
            bb_tova_Text(16.0f, static_cast<float>(bb_tova_jscrh - 32), line, 0.0f, 0.0f);
        }
    }
    if (bb_tova_Sprtup < min_records_to_show) return 0;
    int floats = bb_tova_Sprtup * tova_record_floats;
    for (int i = 0; i < floats; ++i) bb_tova_TOVA_Buffer[i] = bb_tova_TOVA_Draw[i];
    bb_tova_Bufferup = bb_tova_Sprtup;
    bb_tova_Sprtup = 0;
    return 0;
}

int bb_tova_RenderWorld(int width) {
    bb_tova_TOVA_Orientation = bb_tova_jscrh > bb_tova_jscrw ? 1 : 0;
    for (int i = 0; i < 100; ++i) {
        if (bb_tova_TOVA_ImgD[i] <= 0) bb_tova_TOVA_ImgD[i] = 1;
    }
    bb_tova_Bufferup = tova_clamp(bb_tova_Bufferup, 0, max_replayed);
    tova_CountRate(tova_data_renders_total, tova_data_renders_counted, tova_data_renders_per_second,
                   tova_data_render_sample_time);

    int w = tova_host->DeviceWidth();
    int h = tova_host->DeviceHeight();
    bb_tova_RealW = bb_tova_WRealW = w;
    bb_tova_RealH = bb_tova_WRealH = h;
    fit_virtual_screen(w, h, width);
    paint_background(w, h);
    set_base_matrix(w, h);
    tova_graphics->SetBlend(0);
    Replay replay;
    const float* records = bb_tova_TOVA_Buffer.Data();
    for (int i = 0; i < bb_tova_Bufferup; ++i) replay.record(records + i * tova_record_floats);
    bb_tova_ResetDraw();
    bb_tova_TOVA_Data[tova_data_records_replayed] = static_cast<float>(bb_tova_Bufferup);
    ease_camera();
    return 0;
}
