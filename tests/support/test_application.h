// The test programs' application hook (test_application.cpp) and the heap reset between tests.
#pragma once

#include "runtime/runtime.h"

// How many times start-up has called bbCreateApplication.
extern int test_applications_created;

// Destroys every collected object that no root reaches, so a test starts from a clean heap.
inline void collect_everything() {
    for (int round = 0; round < 2; ++round) {
        gc_mark();
        gc_mark_queued(2147483647);
        gc_sweep();
    }
    gc_mark();
    gc_flush_free(gc_free_bytes);
}

// Gives every module global its default again, as start-up does, and destroys what earlier
// tests left behind: each test starts alike and a whole test program stays small.
inline void restart_modules() {
    bbInit();
    collect_everything();
}
