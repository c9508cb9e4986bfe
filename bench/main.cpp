// Every benchmark program runs inside a started runtime: module defaults set, roots queued.
#include <benchmark/benchmark.h>

#include "runtime/runtime.h"

int main(int argc, char** argv) {
    const char* args[] = {argv[0]};
    bb_std_main(1, args);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
