// What the benchmarks of the paint share: the formula list they paint (five formulas of the
// evaluator's benchmarks, round the list) and a main in which the window layer's application
// object exists while they run (for the labels and the readout to be drawn).
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>

#include "formulas/formula_list.h"
#include "tests/support/wnd_testing.h"

inline void StorePaintFormulas(int count) {
  const char* const five[] = {"x^2", "sin(x)*x", "(x+1)/(x-1)", "|x-1|+log(2,x+3)",
                              "sin(x)^2+cos(x)^2"};
  ResetFormulaListState();
  for (int slot = 0; slot < count; ++slot) std::strcpy(g_formulas[slot], five[slot % 5]);
  g_lastFormula = count - 1;
  g_plotEnabled = 1;
}

inline int RunBenchmarksInApplication(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  wndtest::StartApplication();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wndtest::StopApplication();
  return 0;
}
