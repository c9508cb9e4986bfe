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
        if (!previous || tova_bits(e[kStyleAlpha]) != tova_bits(previous[kStyleAlpha])) {
            graphics.SetAlpha(e[kStyleAlpha]);
        }
        if (!previous ||
            std::memcmp(e + kStyleRed, previous + kStyleRed, 3 * sizeof(float)) != 0) {
            graphics.SetColor(e[kStyleRed], e[kStyleRed + 1], e[kStyleRed + 2]);
        }
        previous = e;
        const float* op = e + kRecordOperands;
        float command = e[kRecordCommand];
        if (command == kCmdImage) {
            image(e);
        } else if (command == kCmdRect) {
            graphics.DrawRect(op[0], op[1], op[2], op[3]);
        } else if (command == kCmdOval) {
            graphics.DrawOval(op[0], op[1], op[2], op[3]);
        } else if (command == kCmdTriangle) {
            Array<float> points = tova_triangle_points();
            for (int i = 0; i < 6; ++i) points[i] = op[i];
            graphics.DrawPoly(points);
        } else if (command == kCmdLine) {
            graphics.DrawLine(op[0], op[1], op[2], op[3]);
        } else if (command == kCmdSkew) {
            float scale = bb_tova_TOVA_Scale;
            graphics.SetMatrix(scale, e[kStyleSkewY], e[kStyleSkewX], scale, 0.0f,
                               0.0f);
        } else if (command == kCmdBlend) {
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
        if (!slot_known || tova_bits(e[kRecordSlot]) != slot_bits) {
            int slot;
            slot_image = tova_index(e[kRecordSlot], kImageSlots, slot)
                             ? bb_tova_TOVA_Img[slot]
                             : nullptr;
            slot_frames = slot_image ? graphics.ImageFrames(slot_image) : 0;
            slot_bits = tova_bits(e[kRecordSlot]);
            slot_known = true;
        }
        int frame;
        if (!slot_image || !tova_index(e[kRecordOperands + 2], slot_frames, frame)) return;
        graphics.DrawImage(slot_image, e[kRecordOperands], e[kRecordOperands + 1],
                           e[kStyleRotation], e[kStyleScaleX], e[kStyleScaleY],
                           frame);
    }
};

// Replays count records of kRecordFloats each.
template <class Graphics>
void tova_replay_records(Graphics& graphics, const float* records, int count) {
    tova_Replay<Graphics> replay(graphics);
    for (int i = 0; i < count; ++i) replay.record(records + i * kRecordFloats);
}
