/*
 * Puts the keyboard walk's position into words: the x of its column, the formula, and the value
 * the graph has there. The public functions join the same few helpers in different orders. They
 * read the shared traces, scale and formula list at the moment of the call, so the words follow
 * whatever is traced then.
 */
#include "app/walk_words.h"

#include <cmath>

#include "formulas/formula_list.h"
#include "res/accessible_texts.h"

namespace {

// Tests only the upper bound, so at.graph must not be negative; TraceOf(at.graph) is reached only
// after this holds.
bool HasGraph(const WalkPosition& at) { return at.graph < TracedGraphCount(); }

std::string XWords(const WalkPosition& at) {
  return "x " + SpokenNumber(ColumnX(at.column, TracedScaleX()));
}

std::string FormulaText(int graph) { return std::string(kFormulaPrompt) + g_formulas[graph]; }

// "2.25", "no point", "9, above the plot".
std::string ValueWords(const GraphTrace& trace, int column) {
  const double value = trace.value[column];
  switch (trace.kind[column]) {
    case ColumnKind::kNoValue:
      return "no point";
    case ColumnKind::kOffPlot: {
      // An infinite value fails the magnitude test below, so only its side is said; -20 gives
      // "-20, below the plot".
      const char* where = value > 0.0 ? "above the plot" : "below the plot";
      // Beyond what the readout can write, the number says nothing.
      if (!(std::fabs(value) < 1e9)) return where;
      return SpokenNumber(value) + ", " + where;
    }
    case ColumnKind::kDot:
      break;
  }
  return SpokenNumber(value);
}

// What the description names at the column: ", first point, crosses the x axis".
std::string PlaceWords(const GraphPlaces& places, int column, double scaleX) {
  auto has = [column](const std::vector<int>& list) {
    for (int c : list) {
      if (c == column) return true;
    }
    return false;
  };
  std::string words;
  // The tests are independent: a graph with a single column gets ", first point, last point"
  // there.
  if (column == places.first) words += ", first point";
  if (column == places.last) words += ", last point";
  if (has(places.lowest)) words += ", lowest";
  if (has(places.highest)) words += ", highest";
  if (has(places.crossings)) words += ", crosses the x axis";
  for (const auto& gap : places.gaps) {
    // Only a gap's two end columns name it: for a gap from 40 to 44, column 42 adds nothing.
    if (column != gap.first && column != gap.second) continue;
    words += ", no points from x " + SpokenNumber(ColumnX(gap.first, scaleX)) + " to " +
             SpokenNumber(ColumnX(gap.second, scaleX));
  }
  return words;
}

}  // namespace

std::string StepWords(const WalkPosition& at, bool places) {
  if (!HasGraph(at)) return XWords(at) + ", no graph";
  const GraphTrace& trace = TraceOf(at.graph);
  std::string words = XWords(at) + ", " + FormulaText(at.graph) + ' ';
  words += ValueWords(trace, at.column);
  if (places) words += PlaceWords(PlacesOf(trace), at.column, TracedScaleX());
  return words;
}

// The places must come from the trace of at.graph, or they name another graph's columns. Passing
// false keeps them from being said twice.
std::string StepWords(const WalkPosition& at, const GraphPlaces& places) {
  if (!HasGraph(at)) return StepWords(at, false);
  return StepWords(at, false) + PlaceWords(places, at.column, TracedScaleX());
}

std::string GraphChoiceWords(const WalkPosition& at) {
  if (!HasGraph(at)) return "no graph";
  // Graphs count from 0, so graph 1 of two is said as "2 of 2".
  return FormulaText(at.graph) + ", " + std::to_string(at.graph + 1) + " of " +
         std::to_string(TracedGraphCount()) + ", " + XWords(at) + ", " +
         ValueWords(TraceOf(at.graph), at.column);
}

std::string AllValuesWords(const WalkPosition& at) {
  std::string words = XWords(at);
  for (int graph = 0; graph < TracedGraphCount(); ++graph) {
    words += graph == 0 ? ": " : "; ";
    words += FormulaText(graph) + ' ' + ValueWords(TraceOf(graph), at.column);
  }
  return TracedGraphCount() == 0 ? words + ", no graph" : words;
}

std::string SweepSpeedWords(double seconds) {
  return "sweep " + SpokenNumber(seconds) + " seconds";
}
