// The program's allocator, counted: each entry point forwards to glibc's own, so every block
// still comes from and goes back to one heap.
#include "bench/alloc_count.h"

#include <atomic>
#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<long long> allocations{0};

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

void free(void* block) noexcept { __libc_free(block); }

}  // extern "C"

long long bench_heap_allocations() { return allocations.load(std::memory_order_relaxed); }

void bench_report_allocations(benchmark::State& state, const char* name, long long since) {
    state.counters[name] = benchmark::Counter(static_cast<double>(bench_heap_allocations() - since),
                                              benchmark::Counter::kAvgIterations);
}
