// A replay of a draw list that holds every command, through the real graphics link, module and
// device into the recording GL seam, must send exactly the GL calls and vertex bytes kept in
// replay_stream.txt. Work on the replay's speed must leave this stream alone, bit for bit.
//
// To record the file again on purpose (only when the stream is meant to change):
//   REPLAY_STREAM_RECORD=1 build/release/tests/graphics/replay_stream_tests
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/tova.h"
#include "graphics/graphics.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/recorder.h"
#include "tests/support/test_application.h"

namespace {

constexpr int kSheet = 3;  // 4 frames of 32 x 32 on a 64 x 64 sheet, handle centred
constexpr int kWhole = 4;  // one frame covering its whole 32 x 32 surface, handle centred
constexpr int kStrip = 5;  // 2 frames of 20 x 20 trimmed to 18 x 20, handle at the corner
constexpr int kFont = 6;   // 128 cells of 16 x 16
constexpr int kCells = 7;  // the sheet again: 16 frames of 16 x 16, handle at the corner
constexpr int kPage = 8;   // the sheet again: one frame covering it, handle at the corner

// Texture creation belongs to the surfaces, not to the replay; the frames below are recorded
// after a first render has made every texture.
bool TextureCreation(const std::string& name) {
    for (const char* made : {"GenTexture", "DeleteTexture", "TexParameter", "TexImage",
                             "TexSubImage", "UnpackAlignment", "GetError"}) {
        if (name == made) return true;
    }
    return false;
}

uint64_t Fnv1a(const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// One line a call: its name and arguments, and for a draw call the number of vertices drawn and
// a hash of their bytes.
std::string Describe(const GLCall& call) {
    std::ostringstream line;
    line << call.name;
    for (long long arg : call.args) line << ' ' << arg;
    if (!call.vertices.empty()) {
        line << " | " << call.vertices.size() << " vertices " << std::hex
             << Fnv1a(call.vertices.data(), call.vertices.size() * sizeof(BatchVertex));
    }
    return line.str();
}

void Poke(int element, float value) {
    bb_tova_TOVA_Draw[(bb_tova_Sprtup - 1) * kRecordFloats + element] = value;
}

// A list with every command, in colours, alphas, rotations, scales and skews that exercise each
// path of the replay.
void RecordEveryCommand() {
    bb_tova_Sprtup = 0;
    bb_tova_ResetDraw();
    bb_tova_SetCLSCol(10, 20, 30, 1);
    for (int k = 0; k < 3; ++k) {
        bb_tova_TOVA_DrawStyle[kStyleBgRed + k] =
            bb_tova_TOVA_DrawStyle[kStyleBgTarget + k];
    }

    // Rectangles, the colour repeated, changed, in fractions, and fully transparent.
    const float colours[][4] = {{255, 255, 255, 1},
                                {255, 255, 255, 1},
                                {255, 0, 0, 0.5f},
                                {127.5f, 63.75f, 12.75f, 0.333f},
                                {127.5f, 63.75f, 12.75f, 0.334f},
                                {0, 0, 0, 0},
                                {200, 100, 50, 1},
                                {200, 100, 51, 1}};
    int i = 0;
    for (const auto& c : colours) {
        bb_tova_SetCol(c[0], c[1], c[2], c[3]);
        bb_tova_Rect(10.0f * i, 20, 30.5f, 40, static_cast<float>(i % 3), 1);
        ++i;
    }
    bb_tova_Rect(12345.678f, -321.5f, -8, 0.25f, 0, 0);

    // Lines and triangles, one of them degenerate.
    bb_tova_SetCol(0, 255, 0, 0.75f);
    bb_tova_Line(1, 2, 300, 200);
    bb_tova_Line(5, 5, 5, 5);
    bb_tova_Triangle(10, 10, 60, 15, 30, 70);
    bb_tova_Triangle(1, 1, 1, 1, 1, 1);
    bb_tova_Triangle(-40.5f, 700.25f, 900, 10, 400, 400);

    // Ovals of many segment counts, one with a negative width.
    const float ovals[][2] = {{0, 0},   {3, 4},    {10, 10},   {12, 12},   {40, 40},
                              {40, 10}, {-20, 30}, {300, 200}, {700, 700}, {2000, 10}};
    i = 0;
    for (const auto& o : ovals) {
        bb_tova_SetCol(static_cast<float>(20 * i), 128, 255, 0.9f);
        bb_tova_Oval(50.0f + 7 * i, 60, o[0], o[1], 1, 1);
        ++i;
    }

    // Images of three kinds, turned by zero (of both signs), repeated and other angles, and scaled.
    const float rotations[] = {0, -0.0f, 0, 30, 30, -45, 90, 180, 360, 720.5f, 0.001f, 0};
    const float scales[][2] = {{1, 1}, {2, 2}, {0.5f, 0.5f}, {2, 3}, {-1, 1}, {0, 1}, {1, 1}};
    i = 0;
    for (int slot : {kSheet, kWhole, kStrip}) {
        for (float rotation : rotations) {
            const float* scale = scales[i % 7];
            bb_tova_SetRot(rotation);
            bb_tova_SetSize(scale[0], scale[1]);
            if (i % 4 == 0) bb_tova_SetCol(255, static_cast<float>(i), 0, 0.25f * (i % 5));
            bb_tova_DrawImg(slot, 100.0f + 13 * i, 200.5f - 3 * i, i);
            ++i;
        }
    }
    bb_tova_ResetDraw();
    bb_tova_DrawImg(kStrip, 0, 0, 0);  // the identity matrix at scale 1
    bb_tova_DrawImg(kSheet, 16, 16, 1);
    bb_tova_DrawImg(kSheet, 1, 1, -1);  // a negative frame is skipped

    // More quads of one sheet than a batch holds, the colour changing every record.
    for (i = 0; i < 300; ++i) {
        bb_tova_SetCol(static_cast<float>(i % 256), 200, 100, 1);
        bb_tova_DrawImg(kSheet, static_cast<float>(i * 13 % 800), static_cast<float>(i * 7 % 600),
                        i);
    }

    // One picture in frames of two sizes and whole, and another picture, one after another at
    // the same turn and scale, their handles all at the corner: each quad has its own size.
    const float turns[][3] = {{0, 1, 1}, {30, 2, 0.5f}};
    for (const auto& turn : turns) {
        bb_tova_SetRot(turn[0]);
        bb_tova_SetSize(turn[1], turn[2]);
        for (int slot : {kCells, kPage, kCells, kStrip, kCells}) {
            bb_tova_DrawImg(slot, 40, 50, slot == kCells ? 5 : 1);
        }
    }

    // Turns so small that their cosine is 1 are turns all the same: after no turn, at the
    // origin, where the sine still moves the corners.
    bb_tova_ResetDraw();
    for (float rotation : {0.0f, 1e-6f, -1e-30f}) {
        bb_tova_SetRot(rotation);
        bb_tova_DrawImg(kCells, 0, 0, 1);
    }

    // Text upright, then turned, scaled and waving.
    bb_tova_ResetDraw();
    bb_tova_Text(20, 30, String(u"Zarnoflicker 0123"), 0, 0);
    bb_tova_SetRot(15);
    bb_tova_SetSize(0.5f, 0.5f);
    bb_tova_Text(400, 300, String(u"Wave"), 1, 1, 30, 4);

    // Under a skew, then under another.
    bb_tova_SetSkew(0.1f, 0.2f);
    bb_tova_SetRot(0);
    bb_tova_DrawImg(kSheet, 300, 300, 2);
    bb_tova_SetRot(45);
    bb_tova_DrawImg(kWhole, 300, 300, 0);
    bb_tova_Oval(200, 200, 40, 40, 1, 1);
    bb_tova_Rect(10, 10, 20, 20, 0, 0);
    bb_tova_Line(0, 0, 100, 50);
    bb_tova_SetSkew(0, -0.3f);
    bb_tova_Triangle(10, 10, 60, 15, 30, 70);
    bb_tova_DrawImg(kStrip, 50, 50, 1);

    // Additive blending, then alpha blending again: no writer makes these records.
    bb_tova_Line(0, 0, 0, 0);
    Poke(kRecordCommand, kCmdBlend);
    Poke(kRecordOperands, 3);
    bb_tova_Rect(100, 100, 50, 50, 1, 1);
    bb_tova_DrawImg(kSheet, 120, 120, 3);
    bb_tova_Line(0, 0, 0, 0);
    Poke(kRecordCommand, kCmdBlend);
    Poke(kRecordOperands, 0);
    bb_tova_Rect(100, 100, 50, 50, 1, 1);

    // An unknown command sets colour and alpha only.
    bb_tova_SetCol(1, 2, 3, 0.5f);
    bb_tova_Line(0, 0, 0, 0);
    Poke(kRecordCommand, 77);
    bb_tova_Rect(5, 5, 5, 5, 0, 0);

    bb_tova_ResetDraw();  // appends the skew's reset
}

// Images of one image, turn and scale, with what may end or interrupt their run between them:
// skews, other turns (a zero of the other sign among them), scales and images, other commands,
// blending, colour changes.
void RecordImageRuns() {
    bb_tova_Sprtup = 0;
    bb_tova_ResetDraw();
    for (int i = 0; i < 3; ++i) {
        bb_tova_SetCol(static_cast<float>(40 * i), 200, 100, 1);
        bb_tova_DrawImg(kSheet, 10.0f + i, 20, i);
    }
    bb_tova_SetSkew(0.1f, 0.2f);
    bb_tova_DrawImg(kSheet, 10, 20, 1);
    bb_tova_Rect(5, 5, 10, 10, 0, 0);
    bb_tova_DrawImg(kSheet, 30, 20, 2);
    bb_tova_SetSkew(0, 0);
    bb_tova_DrawImg(kSheet, 10, 20, 1);
    for (float rotation : {30.0f, 30.0f, -0.0f, 0.0f, 0.0f}) {
        bb_tova_SetRot(rotation);
        bb_tova_DrawImg(kSheet, 50, 60, 3);
    }
    bb_tova_SetSize(2, 2);
    bb_tova_DrawImg(kSheet, 50, 60, 0);
    bb_tova_SetSize(2, 3);
    bb_tova_DrawImg(kSheet, 50, 60, 0);
    bb_tova_DrawImg(kWhole, 70, 80, 0);
    bb_tova_DrawImg(kSheet, 70, 80, 1);
    bb_tova_Oval(100, 100, 20, 20, 1, 1);
    bb_tova_DrawImg(kSheet, 70, 80, 1);
    bb_tova_Line(0, 0, 0, 0);
    Poke(kRecordCommand, kCmdBlend);
    Poke(kRecordOperands, 3);
    bb_tova_DrawImg(kSheet, 90, 80, 2);
    bb_tova_DrawImg(kStrip, 90, 80, 1);
    bb_tova_SetSkew(-0.3f, 0);
    bb_tova_DrawImg(kStrip, 90, 80, 1);
    bb_tova_Triangle(1, 1, 5, 1, 1, 5);
    bb_tova_DrawImg(kStrip, 90, 80, 0);
    bb_tova_ResetDraw();
}

// The module link's calls one at a time: a seam that hands each to the link, and so replays the
// kept list record by record, as the tests' recorders see it.
class OneCallAtATime : public tova_GraphicsSeam {
public:
    tova_GraphicsSeam* link;

    explicit OneCallAtATime(tova_GraphicsSeam* link) : link(link) {}
    c_Image* LoadImage(String path, int frameWidth, int frameHeight, int frames,
                       int flags) override {
        return link->LoadImage(path, frameWidth, frameHeight, frames, flags);
    }
    bool DecodeImageAhead(String path) override { return link->DecodeImageAhead(path); }
    int ImageFrames(c_Image* image) override { return link->ImageFrames(image); }
    void SetAlpha(float alpha) override { link->SetAlpha(alpha); }
    void SetColor(float r, float g, float b) override { link->SetColor(r, g, b); }
    void SetBlend(int mode) override { link->SetBlend(mode); }
    void SetMatrix(float xx, float xy, float yx, float yy, float dx, float dy) override {
        link->SetMatrix(xx, xy, yx, yy, dx, dy);
    }
    void Transform(float xx, float xy, float yx, float yy, float dx, float dy) override {
        link->Transform(xx, xy, yx, yy, dx, dy);
    }
    void DrawImage(c_Image* image, float x, float y, float rotation, float scaleX, float scaleY,
                   int frame) override {
        link->DrawImage(image, x, y, rotation, scaleX, scaleY, frame);
    }
    void DrawRect(float x, float y, float w, float h) override { link->DrawRect(x, y, w, h); }
    void DrawOval(float x, float y, float w, float h) override { link->DrawOval(x, y, w, h); }
    void DrawPoly(Array<float> points) override { link->DrawPoly(points); }
    void DrawLine(float x1, float y1, float x2, float y2) override {
        link->DrawLine(x1, y1, x2, y2);
    }
};

class ReplayStreamTest : public testing::Test {
protected:
    Recorder rec;
    FakeHost host;
    GLRecorder gl;
    gxtkGraphics* device = nullptr;

    void SetUp() override {
        restart_modules();
        tova_host = &rec;
        device = new gxtkGraphics();
        bb_graphics_SetGraphicsDevice(device);
        host.AddFile("vorlan://data/sheet.png", 64, 64, 4);
        host.AddFile("vorlan://data/whole.png", 32, 32, 4);
        host.AddFile("vorlan://data/strip.png", 40, 20, 4);
        host.AddFile("vorlan://data/font.png", 256, 128, 4);
        Load(kSheet, "sheet.png", 32, 32, 4, 1);
        Load(kWhole, "whole.png", 32, 32, 1, 1);
        Load(kStrip, "strip.png", 20, 20, 2, 2);
        Load(kFont, "font.png", 16, 16, 128, 1);
        Load(kCells, "sheet.png", 16, 16, 16, 0);
        Load(kPage, "sheet.png", 64, 64, 1, 0);
        bb_tova_TOVA_Font = kFont;
    }

    void TearDown() override { tova_host = nullptr; }

    static void Load(int slot, const char* name, int w, int h, int frames, int flags) {
        bb_tova_TOVA_Img.Set(slot, bb_graphics_LoadImage2(String(name), w, h, frames, flags));
        bb_tova_TOVA_ImgD[slot] = frames;
    }

    // One render of the kept list in a window of w x h, as the host runs it.
    void Render(int w, int h, bool scissor) {
        host.windowWidth = rec.deviceWidth = w;
        host.windowHeight = rec.deviceHeight = h;
        device->BeginRender();
        bb_graphics_BeginRender();
        if (scissor) bb_graphics_SetScissor(8, 16, 600, 400);
        bb_tova_RenderWorld(0);
        bb_graphics_EndRender();
        device->EndRender();
    }

    // The calls of one frame in each of a scaled window under a scissor box, an unscaled window,
    // and an unscaled window with overscan.
    std::vector<std::string> Stream() {
        Render(1280, 720, false);
        gl.calls.clear();
        Render(1280, 720, true);
        Render(800, 600, false);
        bb_tova_TOVA_Set[kSetOverscan] = 5;
        Render(800, 600, false);
        bb_tova_TOVA_Set[kSetOverscan] = 0;
        std::vector<std::string> lines;
        for (const GLCall& call : gl.calls) {
            if (!TextureCreation(call.name)) lines.push_back(Describe(call));
        }
        return lines;
    }
};

std::vector<std::string> ReadKept() {
    std::vector<std::string> lines;
    std::ifstream file(REPLAY_STREAM_FILE);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

void WriteKept(const std::vector<std::string>& lines) {
    std::ofstream file(REPLAY_STREAM_FILE);
    file << "# The GL stream of tests/graphics/replay_stream_test.cpp: one line a call, a draw\n"
            "# call followed by its vertex count and a hash of the vertex bytes.\n";
    for (const std::string& line : lines) file << line << '\n';
}

}  // namespace

TEST_F(ReplayStreamTest, EveryCommandSendsTheKeptStream) {
    RecordEveryCommand();
    bb_tova_Buffer();
    ASSERT_GT(bb_tova_Bufferup, 300);
    std::vector<std::string> stream = Stream();
    const char* record = std::getenv("REPLAY_STREAM_RECORD");
    if (record && std::strcmp(record, "1") == 0) {
        WriteKept(stream);
        GTEST_SKIP() << "recorded " << stream.size() << " calls to " << REPLAY_STREAM_FILE;
    }
    std::vector<std::string> kept = ReadKept();
    ASSERT_FALSE(kept.empty()) << "no recording at " << REPLAY_STREAM_FILE;
    for (size_t k = 0; k < stream.size() && k < kept.size(); ++k) {
        ASSERT_EQ(stream[k], kept[k]) << "first difference at call " << k;
    }
    EXPECT_EQ(stream.size(), kept.size());
}

// Every render replays the kept list: after the first, which makes the textures, a replay of a
// list with every command creates no collected object. (Heap allocations are counted by the
// replay benchmark: the recorder here allocates for itself.)
TEST_F(ReplayStreamTest, AReplayCreatesNoCollectedObject) {
    RecordEveryCommand();
    bb_tova_Buffer();
    Render(1280, 720, false);
    int new_bytes = gc_new_bytes;
    int alloced_bytes = gc_alloced_bytes;
    Render(1280, 720, true);
    Render(800, 600, false);
    EXPECT_EQ(gc_new_bytes, new_bytes);
    EXPECT_EQ(gc_alloced_bytes, alloced_bytes);
}

// The module link replays images of one image, turn and scale as runs that share the parts of
// their matrix: the stream must be the one that the same calls made one at a time send.
TEST_F(ReplayStreamTest, RunsOfImagesSendWhatOneCallAtATimeSends) {
    RecordImageRuns();
    bb_tova_Buffer();
    ASSERT_GE(bb_tova_Bufferup, 28);
    std::vector<std::string> runs = Stream();
    OneCallAtATime one_by_one(tova_graphics);
    tova_graphics = &one_by_one;
    std::vector<std::string> calls = Stream();
    tova_graphics = one_by_one.link;
    ASSERT_EQ(runs.size(), calls.size());
    for (size_t k = 0; k < runs.size(); ++k) {
        ASSERT_EQ(runs[k], calls[k]) << "first difference at call " << k;
    }
}
