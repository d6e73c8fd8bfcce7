#include "plot/plot_painter.h"

#include <climits>
#include <cmath>

#include "eval/evaluate.h"
#include "formulas/formula_list.h"
#include "plot/graph_trace.h"
#include "plot/plot_band.h"
#include "plot/plot_geometry.h"

namespace {

// Ticks reach this many centimetres from the origin, on each side.
constexpr double kTickReachX = 7.0;
constexpr double kTickReachY = 4.0;
// A scale so small that its ticks would number more than this is not ticked at all, so a
// corrupt scale cannot stall the paint.
constexpr double kMaxTickIndex = 100000.0;

// Truncates toward zero into out; false when the value is not finite or outside int.
bool TruncateToInt(double value, long long& out) {
  const double t = std::trunc(value);
  if (!(t >= static_cast<double>(INT_MIN) && t <= static_cast<double>(INT_MAX))) return false;
  out = static_cast<long long>(t);
  return true;
}

void Line(CDC& dc, int x0, int y0, int x1, int y1) {
  dc.MoveTo(x0, y0);
  dc.LineTo(x1, y1);
}

void DrawAxes(CDC& dc, int right, int bottom, int cx, int cy) {
  Line(dc, cx, kPlotBandTop, cx - 5, kPlotBandTop + 5);
  Line(dc, cx, kPlotBandTop, cx + 5, kPlotBandTop + 5);
  Line(dc, right - kAxisMargin, cy, right - kAxisMargin - 5, cy - 5);
  Line(dc, right - kAxisMargin, cy, right - kAxisMargin - 5, cy + 5);
  Line(dc, kAxisMargin, cy, right - kAxisMargin, cy);
  Line(dc, cx, kPlotBandTop, cx, bottom - kPlotBandBottomMargin);
}

void DrawLabels(CDC& dc) {
  dc.SetBkColor(kTextBackground);
  dc.TextOut(336, 7, "X", 1);
  dc.TextOut(428, 7, "Y", 1);
}

// Calls mark(offset) for the pixel offset of every whole unit within reach centimetres of the
// origin: i from -reach / scale (truncated) while i <= reach / scale, offset origin + i*scale*32.
template <typename Mark>
void ForEachTick(double scale, double reach, int origin, Mark mark) {
  if (!(scale > 0.0) || reach / scale > kMaxTickIndex) return;
  const double first = std::trunc(-reach / scale);
  for (double i = first; i <= reach / scale; i += 1.0) {
    long long at = 0;
    if (TruncateToInt(origin + i * scale * kPixelsPerCm, at)) mark(static_cast<int>(at));
  }
}

void DrawTicks(CDC& dc, int cx, int cy) {
  ResolveScale(g_scaleX, g_scaleTextX);
  ForEachTick(g_scaleX, kTickReachX, cx, [&](int x) {
    for (int dy = -1; dy <= 1; ++dy) dc.SetPixel(x, cy + dy, kBlack);
  });
  ResolveScale(g_scaleY, g_scaleTextY);
  ForEachTick(g_scaleY, kTickReachY, cy, [&](int y) {
    for (int dx = -1; dx <= 1; ++dx) dc.SetPixel(cx + dx, y, kBlack);
  });
}

// One graph: a dot per column where F(x) lands inside the plot band (the evaluator gives -F(x)).
// Each column's value and what became of it go into trace, for the plot's description.
void DrawGraph(CDC& dc, const PlotBand& band, int cx, double sx, GraphTrace& trace) {
  for (int p = -kGraphHalfWidth; p < kGraphHalfWidth; ++p) {
    const double x = p / (sx * kPixelsPerCm);
    const double value = -EvaluateFormula(x);
    const int column = p + kGraphHalfWidth;
    trace.value[column] = value;
    trace.kind[column] = g_valid == 0 ? ColumnKind::kNoValue : ColumnKind::kOffPlot;
    long long row = 0;
    if (!band.Draws(value, row)) continue;
    dc.SetPixel(cx + p, static_cast<int>(row), kBlack);
    if (g_valid != 0) trace.kind[column] = ColumnKind::kDot;
  }
}

void DrawGraphs(CDC& dc, const CRect& client, int cx) {
  const int count = DrawnFormulaCount();
  BeginTraces(count, g_scaleX, g_scaleY);
  const PlotBand band(client, g_scaleY);
  for (int f = 0; f < count; ++f) {
    g_currentFormula = f;
    DrawGraph(dc, band, cx, g_scaleX, TraceToFill(f));
  }
}

}  // namespace

void PaintPlot(CDC& dc, const CRect& client) {
  const int right = client.right;
  const int bottom = client.bottom;
  const int cx = right / 2;
  const int cy = bottom / 2;
  dc.Rectangle(0, kFrameTop, right, kFrameBottom);
  DrawAxes(dc, right, bottom, cx, cy);
  DrawLabels(dc);
  DrawTicks(dc, cx, cy);
  DrawGraphs(dc, client, cx);
}

int DrawnFormulaCount() {
  if (g_plotEnabled == 0) return 0;
  const int last = g_lastFormula < kFormulaSlots ? g_lastFormula : kFormulaSlots - 1;
  return last + 1;
}
