// Replaying the kept list's records through a graphics target: the graphics seam itself (its
// virtual calls, which tests record), or the module link's own replay (direct calls). One way
// for both, record by record: alpha and colour where they change, then the record's command.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

// The bits of a float: a repeated value is the same value, zero signs and NaNs included.
inline uint32_t tova_bits(float value) { return std::bit_cast<uint32_t>(value); }

// The triangle's corners go to the device in one array made once outside the collector (never
// traced, never freed), so a render allocates nothing.
inline Array<float> tova_triangle_points() {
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
template <class Graphics>
class tova_Replay {
public:
    explicit tova_Replay(Graphics& graphics) : graphics(graphics) {}

    void record(const float* e) {
        if (!previous || tova_bits(e[tova_style_alpha]) != tova_bits(previous[tova_style_alpha])) {
            graphics.SetAlpha(e[tova_style_alpha]);
        }
        if (!previous ||
            std::memcmp(e + tova_style_red, previous + tova_style_red, 3 * sizeof(float)) != 0) {
            graphics.SetColor(e[tova_style_red], e[tova_style_red + 1], e[tova_style_red + 2]);
        }
        previous = e;
        const float* op = e + tova_record_operands;
        float command = e[tova_record_command];
        if (command == tova_cmd_image) {
            image(e);
        } else if (command == tova_cmd_rect) {
            graphics.DrawRect(op[0], op[1], op[2], op[3]);
        } else if (command == tova_cmd_oval) {
            graphics.DrawOval(op[0], op[1], op[2], op[3]);
        } else if (command == tova_cmd_triangle) {
            Array<float> points = tova_triangle_points();
            for (int i = 0; i < 6; ++i) points[i] = op[i];
            graphics.DrawPoly(points);
        } else if (command == tova_cmd_line) {
            graphics.DrawLine(op[0], op[1], op[2], op[3]);
        } else if (command == tova_cmd_skew) {
            float scale = bb_tova_TOVA_Scale;
            graphics.SetMatrix(scale, e[tova_style_skew_y], e[tova_style_skew_x], scale, 0.0f,
                               0.0f);
        } else if (command == tova_cmd_blend) {
            graphics.SetBlend(0);
            if (op[0] == 3.0f) graphics.SetBlend(1);
        }
    }

private:
    Graphics& graphics;
    const float* previous = nullptr;  // the record before, whose alpha and colour are set
    bool slot_known = false;
    uint32_t slot_bits = 0;  // the last image record's slot element, and what it gave
    c_Image* slot_image = nullptr;
    int slot_frames = 0;

    void image(const float* e) {
        if (!slot_known || tova_bits(e[tova_record_slot]) != slot_bits) {
            int slot;
            slot_image = tova_index(e[tova_record_slot], tova_image_slots, slot)
                             ? bb_tova_TOVA_Img[slot]
                             : nullptr;
            slot_frames = slot_image ? graphics.ImageFrames(slot_image) : 0;
            slot_bits = tova_bits(e[tova_record_slot]);
            slot_known = true;
        }
        int frame;
        if (!slot_image || !tova_index(e[tova_record_operands + 2], slot_frames, frame)) return;
        graphics.DrawImage(slot_image, e[tova_record_operands], e[tova_record_operands + 1],
                           e[tova_style_rotation], e[tova_style_scale_x], e[tova_style_scale_y],
                           frame);
    }
};

// Replays count records of tova_record_floats each.
template <class Graphics>
void tova_replay_records(Graphics& graphics, const float* records, int count) {
    tova_Replay<Graphics> replay(graphics);
    for (int i = 0; i < count; ++i) replay.record(records + i * tova_record_floats);
}
