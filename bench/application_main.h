// The main of a benchmark program that draws through the window layer: the layer's application
// object must exist while the benchmarks run (for the labels and the readout to be drawn).
#pragma once

#include <benchmark/benchmark.h>

#include "tests/support/wnd_testing.h"

inline int RunBenchmarksInApplication(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  wndtest::StartApplication();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wndtest::StopApplication();
  return 0;
}
