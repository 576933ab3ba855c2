// The main of a benchmark that opens windows: the application starts off screen first.
#pragma once

#include "platform/app.h"
#include "shell/upcalls.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// Starts the application off screen, fills the upcall table as start-up does (so the
// subsystems reach the shell's drawing and routing), runs `prepare` when given, then the
// benchmarks.
inline int run_offscreen_benchmarks(int argc, char** argv, void (*prepare)() = nullptr) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::app_init(argc, argv);
    install_upcalls();
    if (prepare != nullptr) prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Used as `OFFSCREEN_BENCHMARK_MAIN();`; the closing declaration takes the semicolon.
#define OFFSCREEN_BENCHMARK_MAIN()                                                                 \
    int main(int argc, char** argv) {                                                              \
        return run_offscreen_benchmarks(argc, argv);                                               \
    }                                                                                              \
    int main(int, char**)
