// The collector: small objects recycled through the size-class cache against large ones taken
// from the heap, and the cost of one collection step against the bytes allocated before it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/alloc_count.h"
#include "runtime/runtime.h"

namespace {

// A collected object of exactly `Bytes` bytes.
template <int Bytes>
class Blob : public Object {
    char payload[Bytes - sizeof(Object)] = {};
};

// Runs `steps` collection steps, each after `per_step` dropped objects of `Bytes` bytes.
template <int Bytes>
void churn(long long steps, int per_step) {
    for (long long s = 0; s < steps; ++s) {
        for (int i = 0; i < per_step; ++i) benchmark::DoNotOptimize(new Blob<Bytes>());
        gc_collect();
    }
}

// One host call's allocation: objects dropped at once, then the step the host runs after every
// call. Warmed up once over two full collections, so later garbage is destroyed by allocation
// and, under 64 bytes, its blocks are taken again from the cache.
template <int Bytes>
void BM_GcAllocate(benchmark::State& state) {
    static_assert(sizeof(Blob<Bytes>) == Bytes);
    constexpr int kPerStep = 1000;
    static const bool warmed_up =
        (churn<Bytes>(2 * kGcFullCollectionBytes / (Bytes * kPerStep) + 2, kPerStep), true);
    benchmark::DoNotOptimize(warmed_up);

    long long start = bench_heap_allocations();
    for (auto _ : state) churn<Bytes>(1, kPerStep);
    state.SetItemsProcessed(state.iterations() * kPerStep);
    state.counters["heap_allocs_per_object"] = benchmark::Counter(
        static_cast<double>(bench_heap_allocations() - start) / kPerStep,
        benchmark::Counter::kAvgIterations);
    // succ, pred and flags, besides the vtable pointer every polymorphic object has.
    state.counters["header_words"] = (sizeof(gc_object) - sizeof(void*)) / sizeof(void*);
}
BENCHMARK_TEMPLATE(BM_GcAllocate, 40);
BENCHMARK_TEMPLATE(BM_GcAllocate, 56);
BENCHMARK_TEMPLATE(BM_GcAllocate, 64);
BENCHMARK_TEMPLATE(BM_GcAllocate, 256);

// A link of a live list; counts how many links the collector scans.
class Node : public Object {
public:
    Node* m_next = nullptr;
    static long long scanned;
    void mark() override {
        ++scanned;
        gc_mark_q(m_next);
    }
};
long long Node::scanned = 0;

// One collection step after range(0) bytes of garbage, with 1 MiB of live objects kept
// reachable the way the host keeps its delegate: an immediate mark before every step. Only the
// step is timed; the marking it does should grow with the bytes allocated.
void BM_GcStep(benchmark::State& state) {
    const int new_bytes = static_cast<int>(state.range(0));
    constexpr int kLiveBytes = 1 << 20;
    Node* root = new Node();
    for (int i = 0; i < kLiveBytes / static_cast<int>(sizeof(Node)); ++i) {
        Node* link = new Node();
        gc_assign(link->m_next, root->m_next);
        gc_assign(root->m_next, link);
    }

    long long scanned = 0;
    long long full = 0;
    for (auto _ : state) {
        for (int i = 0; i < new_bytes / static_cast<int>(sizeof(Node)); ++i) {
            benchmark::DoNotOptimize(new Node());
        }
        gc_mark(root);
        long long before = Node::scanned;
        int markbit = gc_markbit;
        auto t0 = std::chrono::steady_clock::now();
        gc_collect();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        scanned += Node::scanned - before;
        full += gc_markbit != markbit;
    }
    state.SetBytesProcessed(state.iterations() * new_bytes);
    state.counters["links_scanned_per_step"] =
        benchmark::Counter(static_cast<double>(scanned), benchmark::Counter::kAvgIterations);
    if (full > 0) {
        state.counters["MiB_between_full_collections"] =
            static_cast<double>(state.iterations()) * new_bytes / full / (1 << 20);
    }
}
BENCHMARK(BM_GcStep)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20)->UseManualTime();

}  // namespace
