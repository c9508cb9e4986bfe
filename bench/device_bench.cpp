// The graphics device's batching: 1000 primitives a frame into a GL that only counts draw calls,
// and how many draw calls they take. Colour and matrix changes must not break a batch; a change of
// kind or surface does, and a batch holds at most 1024 vertices (256 quads).
#include <benchmark/benchmark.h>

#include "bench/null_gl.h"
#include "runtime/runtime.h"
#include "tests/support/gl_recorder.h"

namespace {

constexpr int kPrimitives = 1000;

struct Frame {
    const char* name;
    void (*draw)(gxtkGraphics* device, gxtkSurface* surface, int i);
};

const Frame kFrames[] = {
    {"rects, colour and matrix changing each",
     [](gxtkGraphics* device, gxtkSurface*, int i) {
         device->SetColor(static_cast<float>(i % 256), 128, 64);
         device->SetMatrix(1, 0, 0, 1, static_cast<float>(i % 7), 0);
         device->DrawRect(static_cast<float>(i % 640), static_cast<float>(i % 480), 8, 8);
     }},
    {"textured quads of one surface",
     [](gxtkGraphics* device, gxtkSurface* surface, int i) {
         device->DrawSurface(surface, static_cast<float>(i % 640), static_cast<float>(i % 480));
     }},
    {"ovals of one size",
     [](gxtkGraphics* device, gxtkSurface*, int i) {
         device->DrawOval(static_cast<float>(i % 640), static_cast<float>(i % 480), 10, 10);
     }},
    {"rect and textured quad alternating",
     [](gxtkGraphics* device, gxtkSurface* surface, int i) {
         if (i % 2) {
             device->DrawRect(static_cast<float>(i % 640), 0, 8, 8);
         } else {
             device->DrawSurface(surface, static_cast<float>(i % 640), 0);
         }
     }},
};

void BM_DeviceFrame(benchmark::State& state) {
    const Frame& frame = kFrames[state.range(0)];
    state.SetLabel(frame.name);
    FakeHost host;
    NullGL gl;
    gxtkGraphics* device = new gxtkGraphics();
    host.AddFile("picture", 32, 32, 4);
    gxtkSurface* surface = device->LoadSurface(String(u"picture"));

    for (auto _ : state) {
        device->BeginRender();
        for (int i = 0; i < kPrimitives; ++i) frame.draw(device, surface, i);
        device->EndRender();
    }
    state.SetItemsProcessed(state.iterations() * kPrimitives);
    state.counters["draw_calls_per_1000"] =
        static_cast<double>(gl.draws) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DeviceFrame)->DenseRange(0, sizeof kFrames / sizeof kFrames[0] - 1);

}  // namespace
