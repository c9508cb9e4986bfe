// Bitmap-font text: one image record per visible glyph and no allocation besides the string
// that puts a space in front.
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "framework/tova.h"

namespace {

constexpr int kFont = 50;

void BM_TextLayout(benchmark::State& state) {
    String lines[] = {
        String(u"SCORE 0012345"),
        String(u"Hold the button to charge a bomb\\nthen let go: every blast\\nsets off the "
               u"crawlers near it, and chains score more"),
    };
    // Argument 0 picks the short score line and argument 1 the long help text.
    const String& text = lines[state.range(0)];
    bb_tova_TOVA_Font = kFont;
    bb_tova_TOVA_ImgD[kFont] = 128;
    long long records = 0;
    long long start = bench_heap_allocations();
    for (auto _ : state) {
        // Sprtup is zeroed and the draw state reset before each call, so its value afterwards
        // counts only the records this text added; records sums these counts so the counter can
        // average them per iteration.
        bb_tova_Sprtup = 0;
        bb_tova_ResetDraw();
        benchmark::DoNotOptimize(bb_tova_Text(40, 300, text, 0, 1));
        records += bb_tova_Sprtup;
    }
    bench_report_allocations(state, "allocs_per_text", start);
    state.counters["characters"] = text.Length();
    state.counters["records_per_text"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kAvgIterations);
    // Sets the font back to 0, so that other benchmarks in the same program do not draw with font
    // 50.
    bb_tova_TOVA_Font = 0;
}
BENCHMARK(BM_TextLayout)->Arg(0)->Arg(1);

}  // namespace
