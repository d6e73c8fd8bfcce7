// The plot's description as the dialog builds it after each paint, with the full paint it
// follows: its share of a paint, with a full formula list and with three formulas (which are
// named one by one, with where they meet).
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/plot_description.h"
#include "bench/application_main.h"
#include "formulas/formula_list.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "tests/support/memory_dc.h"

namespace {

// The paint benchmark's five formulas, round the list.
void StoreFormulas(int count) {
  const char* const five[] = {"x^2", "sin(x)*x", "(x+1)/(x-1)", "|x-1|+log(2,x+3)",
                              "sin(x)^2+cos(x)^2"};
  ResetFormulaListState();
  for (int slot = 0; slot < count; ++slot) std::strcpy(g_formulas[slot], five[slot % 5]);
  g_lastFormula = count - 1;
  g_plotEnabled = 1;
}

void BM_PaintDescribed(benchmark::State& state) {
  StoreFormulas(static_cast<int>(state.range(0)));
  CMemoryDC dc(kDesignedClient.right, kDesignedClient.bottom);
  for (auto _ : state) {
    PaintPlot(dc, kDesignedClient);
    benchmark::DoNotOptimize(DescribePlot());
  }
}
BENCHMARK(BM_PaintDescribed)->Arg(kFormulaSlots)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksInApplication(argc, argv); }
