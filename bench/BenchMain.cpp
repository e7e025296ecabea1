// The benchmark binary's entry point; the cases register themselves from their files.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
