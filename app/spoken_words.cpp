#include "app/spoken_words.h"

#include <cmath>
#include <vector>

#include "eval/number_text.h"
#include "formulas/formula_list.h"
#include "plot/graph_trace.h"
#include "plot/plot_painter.h"
#include "res/accessible_texts.h"

namespace {

// Beyond this magnitude a value off the plot is said without its number, which the readout's
// two-decimal text could not write.
constexpr double kLargestSpokenValue = 1e9;

std::string Words(const char* a, const std::string& b) { return std::string(a) + ' ' + b; }

// "a", "a and b", "a, b and c", "a, b, c and 2 more".
std::string Listing(const std::vector<std::string>& items, int count) {
  std::string words;
  const int listed = static_cast<int>(items.size());
  const std::string andWord = std::string(" ") + phrase::kAnd + ' ';
  for (int i = 0; i < listed; ++i) {
    const bool lastWord = i == listed - 1 && count == listed;
    words += i == 0 ? "" : (lastWord ? andWord : std::string(phrase::kClause));
    words += items[i];
  }
  if (count > listed) words += andWord + std::to_string(count - listed) + ' ' + phrase::kMore;
  return words;
}

std::vector<std::string> Spoken(const std::vector<double>& values) {
  std::vector<std::string> said;
  for (double v : values) said.push_back(SpokenNumber(v));
  return said;
}

// "x 1.5".
std::string XWords(double x) { return Words(phrase::kX, SpokenNumber(x)); }

// "no points from x -0.18 to 0.18", "no points at x 0" (a gap of one column).
std::string GapWords(double fromX, double toX) {
  const std::string from = SpokenNumber(fromX);
  const std::string to = SpokenNumber(toX);
  if (from == to) return Words(phrase::kAtX, from);
  return Words(phrase::kFromX, from) + ' ' + phrase::kTo + ' ' + to;
}

std::string FormulaText(int graph) { return std::string(kFormulaPrompt) + g_formulas[graph]; }

// ---- The walk -----------------------------------------------------------------------------

bool HasGraph(const WalkPosition& at) { return at.graph < TracedGraphCount(); }

std::string ColumnWords(const WalkPosition& at) {
  return XWords(ColumnX(at.column, TracedScaleX()));
}

// "2.25", "no point", "9, above the plot".
std::string ValueWords(const GraphTrace& trace, int column) {
  const double value = trace.value[column];
  switch (trace.kind[column]) {
    case ColumnKind::kNoValue:
      return phrase::kNoPoint;
    case ColumnKind::kOffPlot: {
      const char* where = value > 0.0 ? phrase::kAbovePlot : phrase::kBelowPlot;
      if (!(std::fabs(value) < kLargestSpokenValue)) return where;
      return SpokenNumber(value) + phrase::kClause + where;
    }
    case ColumnKind::kDot:
      break;
  }
  return SpokenNumber(value);
}

bool Has(const std::vector<int>& list, int column) {
  for (int c : list) {
    if (c == column) return true;
  }
  return false;
}

// What the description names at the column: ", first point, crosses the x axis".
std::string PlaceWords(const GraphTrace& trace, int column, double scaleX) {
  const GraphPlaces places = PlacesOf(trace);
  std::string words;
  auto add = [&words](const std::string& name) { words += phrase::kClause + name; };
  if (column == places.first) add(phrase::kFirstPoint);
  if (column == places.last) add(phrase::kLastPoint);
  if (Has(places.lowest, column)) add(phrase::kLowest);
  if (Has(places.highest, column)) add(phrase::kHighest);
  if (Has(places.crossings, column)) add(phrase::kCrossesXAxis);
  for (const auto& gap : places.gaps) {
    if (column != gap.first && column != gap.second) continue;
    add(Words(phrase::kNoPoints, GapWords(ColumnX(gap.first, scaleX), ColumnX(gap.second, scaleX))));
  }
  return words;
}

// ---- The description ----------------------------------------------------------------------

// "Mashtab X 0.25 cm": the scale as the painter uses it (resolved), in the lists' own form.
std::string ScaleWords(const char* name, double scale, const char* scaleText) {
  ResolveScale(scale, scaleText);
  return std::string(name) + ' ' + FormatNumber(scale).text + ' ' + kScaleUnit;
}

// "lowest 0 at x 0", "lowest -0.99 at x -1.57 and 4.71", "highest 4.64 at both ends".
std::string ExtremeWords(const char* which, double value, const std::vector<double>& xs,
                         int count, const GraphFacts& facts) {
  const std::string said = SpokenNumber(value);
  const bool bothEnds = count == 2 && facts.fromX != facts.toX &&
                        SpokenNumber(facts.fromValue) == said &&
                        SpokenNumber(facts.toValue) == said;
  if (bothEnds) return Words(which, said) + ' ' + phrase::kAtBothEnds;
  return Words(which, said) + ' ' + Words(phrase::kAtX, Listing(Spoken(xs), count));
}

// What the latest paint showed of one graph: ": from x -2.15 to 2.15, lowest 0 at x 0, highest
// 4.64 at both ends, crosses the x axis at 0", or ": not visible".
std::string GraphWords(const GraphFacts& facts) {
  if (!facts.visible) return std::string(phrase::kColon) + phrase::kNotVisible;
  std::string words = phrase::kColon + Words(phrase::kFromX, SpokenNumber(facts.fromX)) + ' ' +
                      phrase::kTo + ' ' + SpokenNumber(facts.toX);
  auto add = [&words](const std::string& part) { words += phrase::kClause + part; };
  if (SpokenNumber(facts.lowest) == SpokenNumber(facts.highest)) {
    add(Words(phrase::kLevelAt, SpokenNumber(facts.lowest)));
  } else {
    add(ExtremeWords(phrase::kLowest, facts.lowest, facts.lowestX, facts.lowestCount, facts));
    add(ExtremeWords(phrase::kHighest, facts.highest, facts.highestX, facts.highestCount, facts));
  }
  if (facts.crossingCount > 0) {
    add(Words(phrase::kCrossesXAxis, Words(phrase::kAt, Listing(Spoken(facts.crossingsX),
                                                          facts.crossingCount))));
  }
  if (facts.gapCount > 0) {
    std::vector<std::string> gaps;
    for (std::size_t i = 0; i < facts.gapsFromX.size(); ++i) {
      gaps.push_back(GapWords(facts.gapsFromX[i], facts.gapsToX[i]));
    }
    add(Words(phrase::kNoPoints, Listing(gaps, facts.gapCount)));
  }
  return words;
}

std::string FormulaWords(int count) {
  const bool oneByOne = count <= kFormulasNamedOneByOne;
  std::string words = oneByOne ? "" : std::to_string(count) + ' ' + kFormulaPrompt;
  if (!oneByOne) words.back() = ':';  // "5 F(x):"
  for (int f = 0; f < count; ++f) {
    words += f == 0 ? (oneByOne ? "" : " ") : phrase::kItems;
    // An empty formula keeps its prompt, so that it is heard at all.
    if (oneByOne || g_formulas[f][0] == '\0') words += kFormulaPrompt;
    words += g_formulas[f];
    if (f < TracedGraphCount()) words += GraphWords(FactsOfTrace(f));
  }
  return words;
}

}  // namespace

std::string DescribePlot() {
  const int count = DrawnFormulaCount();
  const std::string scales = ScaleWords(kScaleXName, g_scaleX, g_scaleTextX) + phrase::kClause +
                             ScaleWords(kScaleYName, g_scaleY, g_scaleTextY);
  return count == 0 ? scales : FormulaWords(count) + phrase::kSentence + scales;
}

std::string StepWords(const WalkPosition& at, bool places) {
  if (!HasGraph(at)) return ColumnWords(at) + phrase::kClause + phrase::kNoGraph;
  const GraphTrace& trace = TraceOf(at.graph);
  std::string words = ColumnWords(at) + phrase::kClause + FormulaText(at.graph) + ' ';
  words += ValueWords(trace, at.column);
  if (places) words += PlaceWords(trace, at.column, TracedScaleX());
  return words;
}

std::string GraphChoiceWords(const WalkPosition& at) {
  if (!HasGraph(at)) return phrase::kNoGraph;
  return FormulaText(at.graph) + phrase::kClause + std::to_string(at.graph + 1) + ' ' +
         phrase::kOf + ' ' + std::to_string(TracedGraphCount()) + phrase::kClause +
         ColumnWords(at) + phrase::kClause + ValueWords(TraceOf(at.graph), at.column);
}

std::string AllValuesWords(const WalkPosition& at) {
  std::string words = ColumnWords(at);
  for (int graph = 0; graph < TracedGraphCount(); ++graph) {
    words += graph == 0 ? phrase::kColon : phrase::kItems;
    words += FormulaText(graph) + ' ' + ValueWords(TraceOf(graph), at.column);
  }
  if (TracedGraphCount() == 0) words += std::string(phrase::kClause) + phrase::kNoGraph;
  return words;
}

std::string SweepSpeedWords(double seconds) {
  return Words(phrase::kSweep, SpokenNumber(seconds)) + ' ' + phrase::kSeconds;
}

std::string NoSoundOutputWords(const WalkPosition* walkingAt) {
  std::string words = phrase::kNoSoundOutput;
  if (walkingAt != nullptr) words += phrase::kSentence + StepWords(*walkingAt, false);
  return words;
}
