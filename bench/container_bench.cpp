// Arrays and the growable string stack: one allocation per array and none for an empty one;
// pushes that grow the storage (length + 5) x 2 at a time, and the saved state's one join.
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "runtime/runtime.h"

namespace {

void BM_ArrayCreate(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    long long start = bench_heap_allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Array<int>(length).Body());
        gc_collect();
    }
    bench_report_allocations(state, "allocs_per_array", start);
    state.counters["shares_empty_body"] = Array<int>(length) == Array<int>(0) ? 1 : 0;
}
BENCHMARK(BM_ArrayCreate)->Arg(0)->Arg(16)->Arg(4096);

// range(0) pushes onto a new stack; the storage should grow about log2(n) times.
void BM_StackPush(benchmark::State& state) {
    const int pushes = static_cast<int>(state.range(0));
    String item(u"1234");
    long long growths = 0;
    for (auto _ : state) {
        c_StringStack* stack = (new c_StringStack())->m_new2();
        int capacity = stack->m_data.Length();
        for (int i = 0; i < pushes; ++i) {
            stack->p_Push4(item);
            if (stack->m_data.Length() != capacity) {
                capacity = stack->m_data.Length();
                ++growths;
            }
        }
        gc_collect();
    }
    state.SetItemsProcessed(state.iterations() * pushes);
    state.counters["growths"] =
        benchmark::Counter(static_cast<double>(growths), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StackPush)->Arg(100)->Arg(10500);

// The saved state's text: 10,500 numbers pushed into a string stack and joined once.
void BM_StackJoin(benchmark::State& state) {
    c_StringStack* stack = (new c_StringStack())->m_new2();
    for (int i = 0; i < 10500; ++i) stack->p_Push4(String(i % 1000));
    String comma(u",");
    long long start = bench_heap_allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(stack->p_Join(comma));
        // Kept alive as the host keeps its delegate: an immediate mark before the step.
        gc_mark(stack);
        gc_collect();
    }
    // The copy of the used part (p_ToArray) and the joined body.
    bench_report_allocations(state, "allocs_per_op", start);
}
BENCHMARK(BM_StackJoin);

}  // namespace
