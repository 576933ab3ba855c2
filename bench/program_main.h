// The main of a benchmark that opens no window: the upcall table is filled as start-up does, so
// the subsystems reach their owners and each operation does all of its work.
#pragma once

#include "shell/upcalls.h"

#include <benchmark/benchmark.h>

// Used as `PROGRAM_BENCHMARK_MAIN();`; the closing declaration takes the semicolon.
#define PROGRAM_BENCHMARK_MAIN()                                                                   \
    int main(int argc, char** argv) {                                                              \
        install_upcalls();                                                                         \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }                                                                                              \
    int main(int, char**)
