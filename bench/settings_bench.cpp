// The saved-state string: the settings, the name and the score table written as about 10,500
// numbers in one pass, and read back with one split.
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "framework/tova.h"
#include "tests/support/recorder.h"

namespace {

void BM_SavedStateBuild(benchmark::State& state) {
    long long start = bench_heap_allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tova_SavedState());
        gc_collect();
    }
    bench_report_allocations(state, "allocs_per_text", start);
    String text = tova_SavedState();
    state.counters["units"] = text.Length();
    state.counters["fields"] = text.Split(String(u"|")).Length();
}
BENCHMARK(BM_SavedStateBuild);

// Restoring also makes a new player identity from the clock and date, which the recorder gives.
void BM_SavedStateLoad(benchmark::State& state) {
    Recorder rec;
    tova_HostSeam* module_host = tova_host;
    tova_host = &rec;
    String text = tova_SavedState();
    long long start = bench_heap_allocations();
    for (auto _ : state) {
        tova_RestoreState(text);
        gc_collect();
    }
    bench_report_allocations(state, "allocs_per_text", start);
    tova_host = module_host;
}
BENCHMARK(BM_SavedStateLoad);

}  // namespace
