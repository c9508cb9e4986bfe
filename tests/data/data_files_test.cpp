// The generated data folder holds every image and sound the game loads, each one decodable
// and shaped the way the game cuts it.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

const std::string kData = GAME_DATA_DIR;

struct Pixels {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};
  unsigned alpha(int x, int y) const { return rgba.get()[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

Pixels load_png(const std::string& name) {
  Pixels p;
  int channels = 0;
  p.rgba.reset(stbi_load((kData + "/" + name).c_str(), &p.width, &p.height, &channels, 4));
  return p;
}

// Top-left corners of frames cut from a sheet row by row, as the game's image loader cuts
// them; empty when the sheet is too small for the count (a fatal error in the game).
struct Corner {
  int x, y;
};
std::vector<Corner> cut_frames(int sheet_w, int sheet_h, int w, int h, int count) {
  std::vector<Corner> frames;
  int cx = 0, cy = 0;
  for (int i = 0; i < count; ++i) {
    if (cx + w > sheet_w) {
      cy += h;
      if (w > sheet_w) return {};
      cx = 0;
    }
    if (cy + h > sheet_h) return {};
    frames.push_back({cx, cy});
    cx += w;
  }
  return frames;
}

bool has_ink(const Pixels& p, Corner at, int w, int h) {
  for (int y = at.y; y < at.y + h; ++y) {
    for (int x = at.x; x < at.x + w; ++x) {
      if (p.alpha(x, y) > 32) return true;
    }
  }
  return false;
}

std::vector<int> span(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct SheetCase {
  const char* name;
  int cell_w, cell_h, frames;
  std::vector<int> drawn;  // frames the game draws: they must not be blank
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name << " " << c.cell_w << "x" << c.cell_h; }

class Sheets : public testing::TestWithParam<SheetCase> {};

TEST_P(Sheets, LoadAndHoldTheirFrames) {
  const SheetCase& c = GetParam();
  const Pixels p = load_png(c.name);
  ASSERT_NE(p.rgba, nullptr) << c.name << ": " << stbi_failure_reason();
  const std::vector<Corner> frames = cut_frames(p.width, p.height, c.cell_w, c.cell_h, c.frames);
  ASSERT_EQ(frames.size(), static_cast<size_t>(c.frames))
      << c.name << " (" << p.width << "x" << p.height << ") is too small for its frames";
  for (int f : c.drawn) EXPECT_TRUE(has_ink(p, frames[f], c.cell_w, c.cell_h)) << c.name << " frame " << f;
}

INSTANTIATE_TEST_SUITE_P(
    Data, Sheets,
    testing::Values(
        SheetCase{"common/bandwidth.png", 64, 64, 128, join(join(span(1, 94), span(96, 110)), span(112, 124))},
        SheetCase{"common/TOVALogo.png", 32, 32, 1024, {528}},
        SheetCase{"common/TOVALogo.png", 1024, 1024, 1, {0}},
        SheetCase{"common/part-shapefull.png", 32, 32, 16, span(0, 15)},
        SheetCase{"common/parts_shape.png", 32, 32, 16, span(0, 15)},
        SheetCase{"common/parts_smoke.png", 32, 32, 16, span(0, 15)},
        SheetCase{"common/parts_cluster.png", 32, 32, 16, span(0, 15)},
        SheetCase{"common/parts_stars.png", 32, 32, 16, span(0, 15)},
        SheetCase{"common/Buttons.png", 64, 64, 16, {}},
        SheetCase{"common/icons.png", 128, 128, 16, {0, 1, 3, 6, 8, 9, 10, 11, 12, 13, 14, 15}},
        SheetCase{"common/circle.png", 256, 256, 4, span(0, 3)},
        SheetCase{"common/options.png", 68, 68, 49, join(span(0, 5), {47, 48})},
        SheetCase{"common/scoreboard.png", 256, 256, 1, {0}},
        SheetCase{"533/logo.png", 1024, 512, 1, {0}},
        SheetCase{"533/menu.png", 1024, 1024, 4, {0, 1, 2}},
        SheetCase{"533/gfx.png", 36, 36, 47, {0, 2, 7, 8, 9, 14, 15, 16}}),
    [](const testing::TestParamInfo<SheetCase>& info) {
      std::string name = std::to_string(info.index) + "_";
      for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(DefaultFont, IsAStripOfNinetySixBorderedCells) {
  const Pixels p = load_png("ruxa_font.png");
  ASSERT_NE(p.rgba, nullptr);
  ASSERT_EQ(p.width % 96, 0);
  const int cell = p.width / 96;
  ASSERT_GT(cell, 2);
  // The game trims one pixel on the left and right of each cell; the letters sit inside.
  for (int c = 33; c < 127; ++c) {
    EXPECT_TRUE(has_ink(p, {(c - 32) * cell + 1, 0}, cell - 2, p.height)) << "character " << c;
  }
}

std::vector<unsigned char> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<unsigned char>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

class Effects : public testing::TestWithParam<const char*> {};

// The game's WAV reader wants "fmt " first, PCM, and a whole "data" chunk.
TEST_P(Effects, AreShortAudible16BitPcm) {
  const std::vector<unsigned char> b = read_file(kData + "/" + GetParam());
  ASSERT_GE(b.size(), 44u) << GetParam();
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  const uint32_t fmt_size = le32(b, 16);
  EXPECT_EQ(le16(b, 20), 1) << "PCM";
  const int channels = le16(b, 22);
  const uint32_t rate = le32(b, 24);
  EXPECT_EQ(le16(b, 34), 16) << "bits per sample";
  size_t at = 20 + fmt_size;
  while (at + 8 <= b.size() && std::string(b.begin() + at, b.begin() + at + 4) != "data") at += 8 + le32(b, at + 4);
  ASSERT_LE(at + 8, b.size()) << "no data chunk";
  const uint32_t bytes = le32(b, at + 4);
  ASSERT_LE(at + 8 + bytes, b.size()) << "data chunk cut short";
  const double seconds = static_cast<double>(bytes) / (2.0 * channels * rate);
  EXPECT_GT(seconds, 0.03);
  EXPECT_LT(seconds, 3.0);
  int peak = 0;
  for (size_t i = at + 8; i + 1 < at + 8 + bytes; i += 2) peak = std::max(peak, std::abs(static_cast<int16_t>(le16(b, i))));
  EXPECT_GT(peak, 8000) << "too quiet";
}

INSTANTIATE_TEST_SUITE_P(Data, Effects,
                         testing::Values("common/095.wav", "common/096.wav", "common/098.wav", "common/099.wav",
                                         "533/sfx/001.wav", "533/sfx/002.wav", "533/sfx/003.wav", "533/sfx/004.wav",
                                         "533/sfx/005.wav", "533/sfx/006.wav", "533/sfx/007.wav", "533/sfx/010.wav",
                                         "533/sfx/011.wav", "533/sfx/012.wav", "533/sfx/013.wav", "533/sfx/014.wav"));

TEST(Music, IsALoopOfThirtyToNinetySeconds) {
  int channels = 0, rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_filename((kData + "/533/sfx/Cake.ogg").c_str(), &channels, &rate, &decoded);
  ASSERT_GT(frames, 0);
  std::unique_ptr<short, void (*)(void*)> owner(decoded, std::free);
  const double seconds = static_cast<double>(frames) / rate;
  EXPECT_GE(seconds, 30.0);
  EXPECT_LE(seconds, 90.0);
  // Seamless: the step from the last frame back to the first is no bigger than the steps
  // the music takes anywhere inside the loop.
  int largest_step = 0, peak = 0;
  for (int i = channels; i < frames * channels; ++i) {
    largest_step = std::max(largest_step, std::abs(decoded[i] - decoded[i - channels]));
    peak = std::max(peak, std::abs(static_cast<int>(decoded[i])));
  }
  for (int c = 0; c < channels; ++c) {
    EXPECT_LE(std::abs(decoded[c] - decoded[(frames - 1) * channels + c]), largest_step) << "channel " << c;
  }
  EXPECT_GT(peak, 8000) << "too quiet";
}

}  // namespace
