// The full paint with a full formula list, one pointer move with the crosshair active, and the
// paint of one graph beside the braille line made of it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/paint_bench.h"
#include "wnd/cdc.h"
#include "formulas/formula_list.h"
#include "plot/braille_line.h"
#include "plot/coordinate_readout.h"
#include "plot/graph_trace.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "tests/support/memory_dc.h"

namespace {

constexpr CRect kClient = kDesignedClient;

class NoWindow : public ReadoutHost {
 public:
  CRect ClientRect() const override { return kClient; }
  void ShowCrosshairCursor() override {}
  void InvalidateAll() override {}
};

// Frame to last dot with 100 stored formulas: 46,400 evaluations.
void BM_FullPaint(benchmark::State& state) {
  StorePaintFormulas(kFormulaSlots);
  CMemoryDC dc(kClient.right, kClient.bottom);
  for (auto _ : state) {
    PaintPlot(dc, kClient);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Erase of the previous marks and readout, the new readout and the new guide runs, alternating
// between two aim points on either side of both axes.
void BM_PointerMove(benchmark::State& state) {
  StorePaintFormulas(5);
  CMemoryDC dc(kClient.right, kClient.bottom);
  PaintPlot(dc, kClient);
  NoWindow host;
  ResetReadoutState();
  ReadoutLButtonDown(host, &dc, CPoint{60, 60});
  const CPoint points[] = {CPoint{420, 320}, CPoint{60, 60}};
  int next = 0;
  for (auto _ : state) {
    ReadoutMouseMove(host, &dc, points[next]);
    next ^= 1;
    benchmark::ClobberMemory();
  }
  ReadoutLButtonUp(host, &dc, points[next]);
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The paint of the one graph whose braille line the next benchmark makes: 464 evaluations.
void BM_OneGraphPaint(benchmark::State& state) {
  StorePaintFormulas(1);
  CMemoryDC dc(kClient.right, kClient.bottom);
  for (auto _ : state) {
    PaintPlot(dc, kClient);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OneGraphPaint)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The braille line of that graph, made once after each paint (a step only moves its cursor).
void BM_BrailleLine(benchmark::State& state) {
  StorePaintFormulas(1);
  CMemoryDC dc(kClient.right, kClient.bottom);
  PaintPlot(dc, kClient);
  for (auto _ : state) {
    BrailleLine line = BrailleLineOf(&TraceOf(0), kClient, TracedScaleY());
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_BrailleLine)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksInApplication(argc, argv); }
