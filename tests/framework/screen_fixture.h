// Screen tests run whole updates: the world update reads the recorder's keys and pointers, then
// the screen under test records its draw list. Texts are read back from the font's glyph records
// and sounds from the recorder's calls.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "tests/framework/fixture.h"

namespace screen_keys {
constexpr int kUp = kKeyArrowUp, kDown = kKeyArrowDown, kLeft = kKeyArrowLeft,
              kRight = kKeyArrowRight, kBack = kKeyEscape, kEnter = kKeyEnter;
constexpr int kButton1 = 'Z', kButton2 = 'X', kButton3 = 'C', kButton4 = 'V';
constexpr int kMouse = kKeyMouseLeft, kTouch0 = kKeyTouch0;
}  // namespace screen_keys

class ScreenTest : public FrameworkTest {
protected:
    static constexpr int kFont = 50;

    void SetUp() override {
        FrameworkTest::SetUp();
        bb_tova_TOVA_Font = kFont;
        bb_tova_TOVA_ImgD[kFont] = 128;
        for (int slot : {74, 81, 82, 90, 91}) bb_tova_TOVA_ImgD[slot] = 64;
        bb_tova_TOVA_ImgW[81] = 68;
        bb_tova_TOVA_ImgW[90] = 128;
        bb_tova_mwx = bb_tova_mwy = bb_tova_mPadcx =
            -100;  // as after an update with the pointer up
        for (int slot : {96, 98, 99}) {
            c_Sound* sound = (new c_Sound())->m_new2();
            bb_tova_TOVA_SFX.Set(slot, sound);
            char name[16];
            std::snprintf(name, sizeof name, "s%d", slot);
            rec.names[sound] = name;
        }
    }

    // One update: a fresh draw list, the world update, then the screen.
    template <class Screen>
    void update(Screen screen) {
        bb_tova_Sprtup = 0;
        bb_tova_ResetDraw();
        bb_tova_UpdateWorld();
        screen();
        rec.hits.clear();
    }

    // Holds exactly these keys (the pointer, if any, stays as it is).
    void hold(const std::vector<int>& keys) {
        bool pointer = rec.down.count(screen_keys::kTouch0) > 0;
        rec.down = std::set<int>(keys.begin(), keys.end());
        if (pointer) rec.down.insert(screen_keys::kTouch0);
    }
    void press_pointer(float x, float y) {
        rec.down.insert(screen_keys::kTouch0);
        rec.touchX[0] = x;
        rec.touchY[0] = y;
    }
    void release_pointer() { rec.down.erase(screen_keys::kTouch0); }

    // The characters of the glyph records inside the box, in drawing order (spaces draw nothing).
    static std::string text_in(float x0, float y0, float x1, float y1) {
        std::string out;
        for (int k = 0; k < bb_tova_Sprtup; ++k) {
            if (record(k, kRecordCommand) != kCmdImage ||
                record(k, kRecordSlot) != kFont)
                continue;
            float x = record(k, 11), y = record(k, 12);
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1)
                out += static_cast<char>(record(k, 13) + 32);
        }
        return out;
    }
    static std::string all_text() { return text_in(-1e9f, -1e9f, 1e9f, 1e9f); }

    // Where a text was drawn: the x of its first and last glyph records (spaces draw nothing),
    // their y and the scale; first < 0 when no run of glyph records spells it.
    struct Drawn {
        int first = -1;
        float x0 = 0, x1 = 0, y = 0, scale = 0;
    };
    static Drawn drawn(const std::string& text) {
        std::string wanted;
        for (char c : text)
            if (c != ' ') wanted += c;
        std::vector<int> glyphs;
        for (int k = 0; k < bb_tova_Sprtup; ++k) {
            if (record(k, kRecordCommand) == kCmdImage && record(k, kRecordSlot) == kFont)
                glyphs.push_back(k);
        }
        for (size_t i = 0; i + wanted.size() <= glyphs.size(); ++i) {
            size_t n = 0;
            while (n < wanted.size() && record(glyphs[i + n], 13) + 32 == wanted[n]) ++n;
            if (n < wanted.size()) continue;
            int first = glyphs[i], last = glyphs[i + n - 1];
            return {first, record(first, 11), record(last, 11), record(first, 12),
                    record(first, kStyleScaleX)};
        }
        return {};
    }
    // The x a centred text was centred on: its glyphs start one leading space (24 at scale 1)
    // right of its left end, and the last one stands at its right end.
    static float centre_x(const Drawn& d) { return (d.x0 + d.x1) / 2 - 12 * d.scale; }

    // The image records of a slot, as (x, y, frame) with the record index.
    struct Image {
        int k;
        float x, y;
        int frame;
    };
    static std::vector<Image> images(int slot) {
        std::vector<Image> out;
        for (int k = 0; k < bb_tova_Sprtup; ++k) {
            if (record(k, kRecordCommand) == kCmdImage &&
                record(k, kRecordSlot) == slot) {
                out.push_back({k, record(k, 11), record(k, 12), static_cast<int>(record(k, 13))});
            }
        }
        return out;
    }

    // The sound slots played since the last call.
    std::vector<int> sounds() {
        std::vector<int> out;
        for (const std::string& call : rec.calls) {
            if (call.rfind("PlaySound s", 0) == 0) out.push_back(std::stoi(call.substr(11)));
        }
        rec.calls.clear();
        return out;
    }
};
