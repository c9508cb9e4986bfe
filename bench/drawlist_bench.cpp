// The draw list: recording a full list of 5001 records (no allocation), and replaying it through
// the real graphics link and device into the recording GL seam, where consecutive records of
// one kind and texture should share draw calls.
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "framework/tova.h"
#include "graphics/graphics.h"
#include "tests/framework/recorder.h"
#include "tests/graphics/gl_recorder.h"

namespace {

constexpr int kSprites = 3;  // image slot of a 4-frame sprite sheet
constexpr int kListCalls = tova_max_record_index + 2;  // one more than a list holds

void StartList() {
    bb_tova_Sprtup = 0;
    bb_tova_ResetDraw();
}

// Record i of a list of one kind, or of rectangles and images in turn.
struct List {
    const char* name;
    void (*record)(int i);
};

float X(int i) { return static_cast<float>(i * 13 % 800); }
float Y(int i) { return static_cast<float>(i * 7 % 600); }

const List kLists[] = {
    {"rects", [](int i) { bb_tova_Rect(X(i), Y(i), 32, 32, 0, 0); }},
    {"images of one sheet", [](int i) { bb_tova_DrawImg(kSprites, X(i), Y(i), i); }},
    {"ovals of one size", [](int i) { bb_tova_Oval(X(i), Y(i), 12, 12, 1, 1); }},
    {"triangles", [](int i) { bb_tova_Triangle(X(i), Y(i), X(i) + 9, Y(i), X(i), Y(i) + 9); }},
    {"rect and image alternating",
     [](int i) {
         if (i % 2) {
             bb_tova_Rect(X(i), Y(i), 32, 32, 0, 0);
         } else {
             bb_tova_DrawImg(kSprites, X(i), Y(i), i);
         }
     }},
};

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
BENCHMARK(BM_DrawListRecord)->DenseRange(0, sizeof kLists / sizeof kLists[0] - 1);

// One render of the kept list, as the game's render runs it, and the collection step after it.
void BM_DrawListReplay(benchmark::State& state) {
    const List& list = kLists[state.range(0)];
    state.SetLabel(list.name);
    Recorder rec;
    FakeHost host;
    GLRecorder gl;
    host.windowWidth = rec.deviceWidth;
    host.windowHeight = rec.deviceHeight;
    tova_HostSeam* module_host = tova_host;
    tova_host = &rec;
    gxtkGraphics* device = new gxtkGraphics();
    bb_graphics_SetGraphicsDevice(device);
    host.AddFile("vorlan://data/sheet.png", 64, 64, 4);
    bb_tova_TOVA_Img.Set(kSprites, bb_graphics_LoadImage2(String(u"sheet.png"), 32, 32, 4, 0));
    bb_tova_TOVA_ImgD[kSprites] = 4;
    RecordList(list);
    bb_tova_Buffer();

    long long collected = 0;
    for (auto _ : state) {
        gl.calls.clear();
        device->BeginRender();
        bb_graphics_BeginRender();
        int before = gc_new_bytes;
        bb_tova_RenderWorld(0);
        collected += gc_new_bytes - before;
        device->EndRender();
        bb_graphics_EndRender();
        gc_collect();
    }
    state.counters["draw_calls"] = static_cast<double>(gl.Draws().size());
    state.counters["records_replayed"] = bb_tova_TOVA_Data[tova_data_records_replayed];
    state.counters["collected_bytes_per_render"] =
        benchmark::Counter(static_cast<double>(collected), benchmark::Counter::kAvgIterations);
    bb_tova_TOVA_Img.Set(kSprites, static_cast<c_Image*>(nullptr));
    tova_host = module_host;
}
BENCHMARK(BM_DrawListReplay)->DenseRange(0, sizeof kLists / sizeof kLists[0] - 1);

}  // namespace
