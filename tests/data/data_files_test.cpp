// The generated data folder, loaded the way the game loads it: data names mapped by the host
// beside the game's executable, pictures decoded into surfaces and cut into images with the
// cell sizes and frame counts the game asks for, sounds decoded by the WAV and Ogg loaders and
// handed to the audio device (OpenAL Soft with its silent backend).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio.h"
#include "graphics/graphics.h"
#include "tests/support/fake_platform.h"
#include "tests/support/null_audio.h"

namespace {

// A host as the game has it, without a window: its executable sits beside the data folder.
class GameHost : public testing::Environment {
public:
    static inline TestHost* host = nullptr;

    void SetUp() override {
        static FakePlatform platform;
        platform.exePath = (std::filesystem::path(GAME_DATA_DIR).parent_path() / "zarnoflicker").string();
        host = new TestHost(platform);
        static const char* args[] = {"data_files_test"};
        bb_std_main(1, args);
        bb_graphics_SetGraphicsDevice(new gxtkGraphics());
        bb_audio_SetAudioDevice(new gxtkAudio());
    }
};

testing::Environment* const game_host = testing::AddGlobalTestEnvironment(new GameHost);

String Name(const std::string& name) {
    return String(name.c_str());
}

// One line of the game's list of data files.
struct Listed {
    std::string use, path;
    int cell_w, cell_h, frames;
};

const std::vector<Listed> kListed = {
#define DATA_FILE(use, step, slot, path, width, height, frames) {#use, path, width, height, frames},
#include "game/data_files.def"
#undef DATA_FILE
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool HasInk(const gxtkSurface* surface, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (surface->data[(static_cast<size_t>(y) * surface->width + x) * surface->depth + 3] > 32)
                return true;
        }
    }
    return false;
}

std::vector<int> Span(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct SheetCase {
    std::string name;
    int cell_w, cell_h, frames;
    std::vector<int> drawn;  // frames the game draws: they must not be blank
};

// The frames the game draws from each sheet, by its path and frame count.
const std::map<std::pair<std::string, int>, std::vector<int>> kDrawn = {
    {{"common/bandwidth.png", 128}, Join(Join(Span(1, 94), Span(96, 110)), Span(112, 124))},
    {{"common/TOVALogo.png", 1024}, {528}},
    {{"common/TOVALogo.png", 1}, {0}},
    {{"common/part-shapefull.png", 16}, Span(0, 15)},
    {{"common/parts_shape.png", 16}, Span(0, 15)},
    {{"common/parts_smoke.png", 16}, Span(0, 15)},
    {{"common/parts_cluster.png", 16}, Span(0, 15)},
    {{"common/parts_stars.png", 16}, Span(0, 15)},
    {{"common/icons.png", 16}, {0, 1, 3, 6, 8, 9, 10, 11, 12, 13, 14, 15}},
    {{"common/circle.png", 4}, Span(0, 3)},
    {{"common/options.png", 49}, Join(Span(0, 5), {47, 48})},
    {{"common/scoreboard.png", 1}, {0}},
    {{"533/logo.png", 1}, {0}},
    {{"533/menu.png", 4}, {0, 1, 2}},
    {{"533/gfx.png", 47}, {0, 2, 7, 8, 9, 14, 15, 16}},
};

// Every picture the game's list loads, cut as the list says.
std::vector<SheetCase> ListedSheets() {
    std::vector<SheetCase> sheets;
    for (const Listed& f : kListed) {
        if (f.use != "Font" && f.use != "Image") continue;
        auto drawn = kDrawn.find({f.path, f.frames});
        sheets.push_back({f.path, f.cell_w, f.cell_h, f.frames,
                          drawn == kDrawn.end() ? std::vector<int>() : drawn->second});
    }
    return sheets;
}

TEST(DrawnFrames, BelongToListedSheets) {
    const std::vector<SheetCase> sheets = ListedSheets();
    for (const auto& [sheet, frames] : kDrawn) {
        bool listed = false;
        for (const SheetCase& c : sheets) listed = listed || (c.name == sheet.first && c.frames == sheet.second);
        EXPECT_TRUE(listed) << sheet.first << " with " << sheet.second << " frames";
    }
}

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name << " " << c.cell_w << "x" << c.cell_h;
}

class Sheets : public testing::TestWithParam<SheetCase> {};

TEST_P(Sheets, LoadAsImagesWithAllTheirFrames) {
    const SheetCase& c = GetParam();
    // A sheet too small for its frames is a fatal error in the game, so look before cutting.
    gxtkSurface* surface = bb_graphics_device->LoadSurface(bb_data_FixDataPath(Name(c.name)));
    ASSERT_NE(surface, nullptr) << c.name;
    ASSERT_EQ(surface->depth, 4) << c.name;
    ASSERT_GE((surface->width / c.cell_w) * (surface->height / c.cell_h), c.frames)
        << c.name << " (" << surface->width << "x" << surface->height << ") is too small for its frames";

    c_Image* image =
        bb_graphics_LoadImage2(Name(c.name), c.cell_w, c.cell_h, c.frames, c_Image::m_CentreHandle);
    ASSERT_NE(image, nullptr) << c.name;
    ASSERT_EQ(image->m_frames.Length(), c.frames);
    EXPECT_EQ(image->m_width, c.cell_w);
    EXPECT_EQ(image->m_height, c.cell_h);
    for (int f : c.drawn) {
        const c_Frame* frame = image->p_FrameAt(f);
        EXPECT_TRUE(HasInk(image->m_surface, frame->m_x, frame->m_y, c.cell_w, c.cell_h))
            << c.name << " frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Data, Sheets, testing::ValuesIn(ListedSheets()),
    [](const testing::TestParamInfo<SheetCase>& info) {
        std::string name = std::to_string(info.index) + "_";
        for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(DefaultFont, LoadsAsNinetySixTrimmedCellsWithEveryCharacterInside) {
    bb_graphics_SetFont(nullptr, 32);
    const c_Image* font = bb_graphics_context->m_font;
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->m_frames.Length(), 96);
    EXPECT_EQ(font->m_width, font->m_surface->width / 96 - 2);
    for (int c = 33; c < 127; ++c) {
        const c_Frame* frame = font->m_frames[c - 32];
        EXPECT_TRUE(HasInk(font->m_surface, frame->m_x, frame->m_y, font->m_width, font->m_height))
            << "character " << c;
    }
}

// Where the pixels above an opacity lie within one cell: left, top, right, bottom (inclusive).
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

Ink InkIn(const gxtkSurface* surface, int cx, int cy, int w, int h, int above) {
    Ink ink;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t at = (static_cast<size_t>(cy + y) * surface->width + cx + x) * surface->depth + 3;
            if (surface->data[at] <= above) continue;
            ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
        }
    }
    return ink;
}

// The name entry draws each character of the name at (8, -8) from the centre of a 30-pixel box,
// which puts the box at x 8..37 and y 24..53 of the 64-pixel cell.
TEST(TextFont, NameLettersStandInsideTheNameBoxes) {
    gxtkSurface* font = bb_graphics_device->LoadSurface(bb_data_FixDataPath(Name("common/bandwidth.png")));
    ASSERT_NE(font, nullptr);
    const std::string tails = "Qgjpqy";
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")) {
        int frame = c - 32;
        Ink ink = InkIn(font, frame % 16 * 64, frame / 16 * 64, 64, 64, 128);
        EXPECT_GE(ink.x0, 8) << c;
        EXPECT_LE(ink.x1, 37) << c;
        EXPECT_GE(ink.y0, 24) << c;
        // Only the tails of letters that go below the line reach under the box, a little.
        EXPECT_LE(ink.y1, tails.find(c) == std::string::npos ? 53 : 59) << c;
    }
}

// The credits print a line of text 48 pixels above the centre of the logos in icon frames 9
// and 10 (and one 48 below frame 9's): the logos' light stays out of those lines.
TEST(Icons, CreditsLogosLeaveTheTextLinesAboveAndBelowClear) {
    gxtkSurface* icons = bb_graphics_device->LoadSurface(bb_data_FixDataPath(Name("common/icons.png")));
    ASSERT_NE(icons, nullptr);
    for (int frame : {9, 10}) {
        Ink ink = InkIn(icons, frame % 4 * 128, frame / 4 * 128, 128, 128, 32);
        EXPECT_GE(ink.y0, 64 - 36) << frame;
        EXPECT_LE(ink.y1, 64 + 36) << frame;
        EXPECT_GE(ink.x1 - ink.x0, 96) << frame;  // still a logo, not a speck
    }
}

struct Sound {
    int length = 0, channels = 0, format = 0, hertz = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> samples{nullptr, std::free};
    int16_t at(int frame, int channel) const {
        return reinterpret_cast<const int16_t*>(samples.get())[frame * channels + channel];
    }
    int Peak() const {
        int peak = 0;
        for (int i = 0; i < length * channels; ++i)
            peak = std::max(peak,
                            std::abs(static_cast<int>(reinterpret_cast<const int16_t*>(samples.get())[i])));
        return peak;
    }
};

Sound LoadSound(const std::string& name) {
    Sound s;
    s.samples.reset(GameHost::host->LoadAudioData(bb_data_FixDataPath(Name(name)), &s.length, &s.channels,
                                                  &s.format, &s.hertz));
    return s;
}

// Every sound effect of the game's list, once.
std::vector<std::string> ListedEffects() {
    std::set<std::string> effects;
    for (const Listed& f : kListed)
        if (f.use == "Sound") effects.insert(f.path);
    return {effects.begin(), effects.end()};
}

// The music: the one Ogg Vorbis file of the list.
std::string ListedMusic() {
    for (const Listed& f : kListed)
        if (EndsWith(f.path, ".ogg")) return f.path;
    return "";
}

class Effects : public testing::TestWithParam<std::string> {};

TEST_P(Effects, LoadAsShortAudible16BitSounds) {
    EXPECT_NE(bb_audio_LoadSound(Name(GetParam())), nullptr);
    const Sound s = LoadSound(GetParam());
    ASSERT_NE(s.samples, nullptr) << GetParam();
    EXPECT_EQ(s.format, 2);
    const double seconds = static_cast<double>(s.length) / s.hertz;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 3.0);
    EXPECT_GT(s.Peak(), 8000) << "too quiet";
}

INSTANTIATE_TEST_SUITE_P(Data, Effects, testing::ValuesIn(ListedEffects()));

TEST(Music, LoadsAsASeamlessLoopOfThirtyToNinetySeconds) {
    const std::string music = ListedMusic();
    EXPECT_EQ(bb_audio_PlayMusic(Name(music), 1), 0);
    bb_audio_StopMusic();
    const Sound s = LoadSound(music);
    ASSERT_NE(s.samples, nullptr);
    const double seconds = static_cast<double>(s.length) / s.hertz;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 90.0);
    EXPECT_GT(s.Peak(), 8000) << "too quiet";
    // Seamless: the step from the last frame back to the first is no bigger than the steps the
    // music takes anywhere inside the loop.
    for (int c = 0; c < s.channels; ++c) {
        int largest_step = 0;
        for (int i = 1; i < s.length; ++i)
            largest_step = std::max(largest_step, std::abs(s.at(i, c) - s.at(i - 1, c)));
        EXPECT_LE(std::abs(s.at(0, c) - s.at(s.length - 1, c)), largest_step) << "channel " << c;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // OpenAL Soft reads its backend at its first call: the silent one here.
    UseNullAudio();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
