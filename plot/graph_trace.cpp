#include "plot/graph_trace.h"

#include "formulas/formula_list.h"
#include "plot/plot_geometry.h"

namespace {

// The start values, which the definitions and ForgetTraces both take.
constexpr int kNoTraces = 0;
constexpr double kStartTracedScaleX = 1.0;

GraphTrace g_traces[kFormulaSlots];
int g_tracedCount = kNoTraces;
double g_tracedScaleX = kStartTracedScaleX;

double ColumnX(int column, double scaleX) {
  return (column - kGraphHalfWidth) / (scaleX * kPixelsPerCm);
}

}  // namespace

void BeginTraces(int count, double scaleX) {
  g_tracedCount = count;
  g_tracedScaleX = scaleX;
}

GraphTrace& TraceToFill(int slot) { return g_traces[slot]; }

int TracedGraphCount() { return g_tracedCount; }

void ForgetTraces() {
  g_tracedCount = kNoTraces;
  g_tracedScaleX = kStartTracedScaleX;
}

GraphFacts FactsOfTrace(int slot) { return FactsOf(g_traces[slot], g_tracedScaleX); }

GraphFacts FactsOf(const GraphTrace& trace, double scaleX) {
  GraphFacts facts;
  int first = -1;
  int last = -1;
  for (int c = 0; c < kGraphColumns; ++c) {
    if (trace.kind[c] != ColumnKind::kDot) continue;
    if (first < 0) first = c;
    last = c;
  }
  if (first < 0) return facts;
  facts.visible = true;
  facts.fromX = ColumnX(first, scaleX);
  facts.toX = ColumnX(last, scaleX);
  facts.fromValue = trace.value[first];
  facts.toValue = trace.value[last];
  int lowest = first;
  int highest = first;
  int previousDot = -1;  // the last dot seen, while no gap came after it
  int gapStart = -1;
  for (int c = first; c <= last; ++c) {
    if (trace.kind[c] != ColumnKind::kDot) {
      if (gapStart < 0) gapStart = c;
      previousDot = -1;
      continue;
    }
    if (gapStart >= 0) {  // a gap ends before this dot
      if (facts.gapCount++ < kFactsListed) {
        facts.gapsFromX.push_back(ColumnX(gapStart, scaleX));
        facts.gapsToX.push_back(ColumnX(c - 1, scaleX));
      }
      gapStart = -1;
    }
    const double v = trace.value[c];
    if (v < trace.value[lowest]) lowest = c;
    if (v > trace.value[highest]) highest = c;
    int meets = -1;
    if (v == 0.0) {
      // A run of zeros that starts the graph (or a stretch after a gap) lies on the axis; it
      // meets the axis where it comes from above or below.
      if (previousDot >= 0 && trace.value[previousDot] != 0.0) meets = c;
    } else if (previousDot >= 0 && trace.value[previousDot] != 0.0 &&
               (v < 0.0) != (trace.value[previousDot] < 0.0)) {
      const double before = trace.value[previousDot];
      meets = (before < 0.0 ? -before : before) < (v < 0.0 ? -v : v) ? previousDot : c;
    }
    if (meets >= 0 && facts.crossingCount++ < kFactsListed) {
      facts.crossingsX.push_back(ColumnX(meets, scaleX));
    }
    previousDot = c;
  }
  facts.lowest = trace.value[lowest];
  facts.lowestX = ColumnX(lowest, scaleX);
  facts.highest = trace.value[highest];
  facts.highestX = ColumnX(highest, scaleX);
  return facts;
}
