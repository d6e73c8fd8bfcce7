// The plot's description as the dialog builds it after each paint, with the full paint it
// follows: its share of a paint, with a full formula list and with three formulas (which are
// named one by one, with where they meet).
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/spoken_words.h"
#include "bench/paint_bench.h"
#include "formulas/formula_list.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "tests/support/memory_dc.h"

namespace {

void BM_PaintDescribed(benchmark::State& state) {
  StorePaintFormulas(static_cast<int>(state.range(0)));
  CMemoryDC dc(kDesignedClient.right, kDesignedClient.bottom);
  for (auto _ : state) {
    PaintPlot(dc, kDesignedClient);
    benchmark::DoNotOptimize(DescribePlot());
  }
}
BENCHMARK(BM_PaintDescribed)->Arg(kFormulaSlots)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksInApplication(argc, argv); }
