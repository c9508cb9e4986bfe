// Counts the program's heap allocations (malloc, calloc and realloc, so also operator new), so a
// benchmark can show how many one operation takes.
#pragma once

#include <benchmark/benchmark.h>

// Heap allocations made so far by the whole program.
long long bench_heap_allocations();

// Sets counter `name` to the heap allocations made since `since`, per iteration.
void bench_report_allocations(benchmark::State& state, const char* name, long long since);
