// The draw list: recording a full list of 5001 records (no allocation), and replaying it as the
// game's render does, through the real graphics link, module and device into a GL that only
// counts draw calls, in a 1280 x 720 window (1.6 device pixels a virtual unit). Consecutive
// records of one kind and texture share draw calls, and a replay allocates nothing. A full list
// of images is also timed against the same quads written by a plain loop into one vertex array.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/null_gl.h"
#include "framework/tova.h"
#include "graphics/graphics.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/recorder.h"

namespace {

constexpr int kSprites = 3;  // image slot of a 4-frame sprite sheet, handle centred
constexpr int kListCalls = kMaxRecordIndex + 2;  // one more than a list holds

void StartList() {
    bb_tova_Sprtup = 0;
    bb_tova_ResetDraw();
}

// Record i of a list of one kind, or of several kinds in turn.
struct List {
    const char* name;
    void (*record)(int i);
};

float X(int i) { return static_cast<float>(i * 13 % 800); }
float Y(int i) { return static_cast<float>(i * 7 % 450); }

void Image(int i) { bb_tova_DrawImg(kSprites, X(i), Y(i), i); }
void Rect(int i) { bb_tova_Rect(X(i), Y(i), 32, 32, 0, 0); }
void Triangle(int i) { bb_tova_Triangle(X(i), Y(i), X(i) + 9, Y(i), X(i), Y(i) + 9); }

constexpr int kImageList = 1;
const List kLists[] = {
    {"rects", Rect},
    {"images of one sheet", Image},
    {"ovals of one size", [](int i) { bb_tova_Oval(X(i), Y(i), 12, 12, 1, 1); }},
    {"triangles", Triangle},
    {"rect and image alternating", [](int i) { i % 2 ? Rect(i) : Image(i); }},
    {"every kind in turn, 40-unit ovals",
     [](int i) {
         switch (i % 5) {
             case 0: Image(i); break;
             case 1: Rect(i); break;
             case 2: bb_tova_Oval(X(i), Y(i), 40, 40, 1, 1); break;
             case 3: Triangle(i); break;
             default: bb_tova_Line(X(i), Y(i), X(i) + 20, Y(i) + 5);
         }
     }},
};
constexpr int kListCount = sizeof kLists / sizeof kLists[0];

void RecordList(const List& list) {
    StartList();
    for (int i = 0; i < kListCalls; ++i) {
        bb_tova_SetCol(static_cast<float>(i % 256), 200, 100, 1);
        list.record(i);
    }
}

void BM_DrawListRecord(benchmark::State& state) {
    const List& list = kLists[state.range(0)];
    state.SetLabel(list.name);
    bb_tova_TOVA_ImgD[kSprites] = 4;
    long long start = bench_heap_allocations();
    for (auto _ : state) RecordList(list);
    bench_report_allocations(state, "allocs_per_list", start);
    state.counters["records"] = bb_tova_Sprtup;
    state.SetItemsProcessed(state.iterations() * bb_tova_Sprtup);
}
BENCHMARK(BM_DrawListRecord)->DenseRange(0, kListCount - 1);

// A kept list, the sprite sheet and a device over the counting GL; the first render has made
// the sheet's texture.
class ReplayScene {
public:
    Recorder rec;
    FakeHost host;
    NullGL gl;
    gxtkGraphics* device = new gxtkGraphics();
    c_Image* sheet = nullptr;

    explicit ReplayScene(const List& list) {
        rec.deviceWidth = host.windowWidth = 1280;
        rec.deviceHeight = host.windowHeight = 720;
        tova_host = &rec;
        bb_graphics_SetGraphicsDevice(device);
        host.AddFile("vorlan://data/sheet.png", 64, 64, 4);
        sheet = bb_graphics_LoadImage2(String(u"sheet.png"), 32, 32, 4, 1);
        bb_tova_TOVA_Img.Set(kSprites, sheet);
        bb_tova_TOVA_ImgD[kSprites] = 4;
        RecordList(list);
        bb_tova_Buffer();
        Render();
    }
    ~ReplayScene() {
        bb_tova_TOVA_Img.Set(kSprites, static_cast<c_Image*>(nullptr));
        tova_host = module_host;
    }

    // One render of the kept list, as the host and the game's render run it.
    void Render() {
        device->BeginRender();
        bb_graphics_BeginRender();
        bb_tova_RenderWorld(0);
        bb_graphics_EndRender();
        device->EndRender();
    }

private:
    tova_HostSeam* module_host = tova_host;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// One render of the kept list, timed alone: the host's collector step after it runs outside
// the timing.
void BM_DrawListReplay(benchmark::State& state) {
    const List& list = kLists[state.range(0)];
    state.SetLabel(list.name);
    ReplayScene scene(list);
    long long heap = 0, collected = 0;
    long long draws = scene.gl.draws;
    for (auto _ : state) {
        long long heap_before = bench_heap_allocations();
        int collected_before = gc_new_bytes;
        Clock::time_point start = Clock::now();
        scene.Render();
        state.SetIterationTime(Seconds(start, Clock::now()));
        heap += bench_heap_allocations() - heap_before;
        collected += gc_new_bytes - collected_before;
        gc_collect();
    }
    double renders = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(scene.gl.draws - draws) / renders;
    state.counters["records_replayed"] = bb_tova_TOVA_Data[kDataRecordsReplayed];
    // Collected objects mostly come from the collector's own cache, not the heap: both count.
    state.counters["heap_allocs_per_replay"] = static_cast<double>(heap) / renders;
    state.counters["collected_bytes_per_replay"] = static_cast<double>(collected) / renders;
}
BENCHMARK(BM_DrawListReplay)
    ->DenseRange(0, kListCount - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The quads that a replay of the kept image list draws (upright, unscaled, one sheet), written
// by a plain loop into one vertex array: the arithmetic alone, with the same bytes as the
// replay's (each corner's position is the record's point and the handle each scaled apart, the
// order in which the replay's matrix adds them).
void PlainQuads(const c_Image* image, float scale, BatchVertex* out) {
    float w = static_cast<float>(image->m_width) * scale;
    float h = static_cast<float>(image->m_height) * scale;
    float handle_x = scale * -image->m_handleX;
    float handle_y = scale * -image->m_handleY;
    float uscale = image->m_surface->uscale;
    float vscale = image->m_surface->vscale;
    for (int i = 0; i < bb_tova_Bufferup; ++i) {
        const float* e = &bb_tova_TOVA_Buffer[i * kRecordFloats];
        float a = e[kStyleAlpha];
        uint32_t colour = static_cast<uint32_t>(e[kStyleRed] * a) |
                          static_cast<uint32_t>(e[kStyleRed + 1] * a) << 8 |
                          static_cast<uint32_t>(e[kStyleRed + 2] * a) << 16 |
                          static_cast<uint32_t>(255.0f * a) << 24;
        const c_Frame* frame = image->m_frames[static_cast<int>(e[kRecordOperands + 2])];
        float u0 = static_cast<float>(frame->m_x) * uscale;
        float v0 = static_cast<float>(frame->m_y) * vscale;
        float u1 = static_cast<float>(frame->m_x + image->m_width) * uscale;
        float v1 = static_cast<float>(frame->m_y + image->m_height) * vscale;
        float x0 = handle_x + e[kRecordOperands] * scale;
        float y0 = handle_y + e[kRecordOperands + 1] * scale;
        BatchVertex* quad = out + i * 4;
        quad[0] = {x0, y0, u0, v0, colour};
        quad[1] = {w + x0, y0, u1, v0, colour};
        quad[2] = {w + x0, h + y0, u1, v1, colour};
        quad[3] = {x0, h + y0, u0, v1, colour};
    }
}

// The textured quads of one replay, as the device hands them to GL.
class QuadCapture : public NullGL {
public:
    std::vector<BatchVertex> quads;

    void BeginFrame(int, int, const BatchVertex* vertices) override { batch = vertices; }
    void Enable(unsigned cap) override { textured |= cap == GL_TEXTURE_2D; }
    void Disable(unsigned cap) override { textured &= cap != GL_TEXTURE_2D; }
    void DrawElements(unsigned, int count, const uint16_t*) override {
        if (textured) quads.insert(quads.end(), batch, batch + count / 6 * 4);
    }

private:
    const BatchVertex* batch = nullptr;
    bool textured = false;
};

// A full list of images replayed, and the same quads by the plain loop, in turn in every
// iteration, so both see the same machine; the ratio is the figure to watch. The loop must write
// the very bytes the replay sends, or the comparison would flatter one side.
void BM_ReplayAgainstPlainLoop(benchmark::State& state) {
    ReplayScene scene(kLists[kImageList]);
    std::vector<BatchVertex> quads(static_cast<size_t>(bb_tova_Bufferup) * 4);
    {
        QuadCapture capture;
        scene.Render();
        PlainQuads(scene.sheet, bb_tova_TOVA_Scale, quads.data());
        if (capture.quads.size() != quads.size() ||
            std::memcmp(capture.quads.data(), quads.data(), quads.size() * sizeof quads[0])) {
            state.SkipWithError("the plain loop's quads differ from the replay's");
        }
    }
    UseGraphicsGL(&scene.gl);
    double replay = 0, plain = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        scene.Render();
        Clock::time_point replayed = Clock::now();
        PlainQuads(scene.sheet, bb_tova_TOVA_Scale, quads.data());
        benchmark::DoNotOptimize(quads.data());
        benchmark::ClobberMemory();
        Clock::time_point end = Clock::now();
        replay += Seconds(start, replayed);
        plain += Seconds(replayed, end);
    }
    double iterations = static_cast<double>(state.iterations());
    state.counters["records"] = bb_tova_Bufferup;
    state.counters["replay_us"] = replay / iterations * 1e6;
    state.counters["plain_loop_us"] = plain / iterations * 1e6;
    state.counters["replay_per_plain_loop"] = replay / plain;
}
BENCHMARK(BM_ReplayAgainstPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
