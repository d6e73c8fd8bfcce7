#include "app/plot_description.h"

#include <vector>

#include "eval/number_text.h"
#include "formulas/formula_list.h"
#include "plot/graph_trace.h"
#include "plot/plot_painter.h"
#include "res/accessible_texts.h"

namespace {

// "Mashtab X 0.25 cm": the scale as the painter uses it (resolved), in the lists' own form.
std::string ScaleWords(const char* name, double scale, const char* scaleText) {
  ResolveScale(scale, scaleText);
  return std::string(name) + ' ' + FormatNumber(scale).text + ' ' + kScaleUnit;
}

// "a", "a and b", "a, b and c", "a, b, c and 2 more".
std::string Listing(const std::vector<std::string>& items, int count) {
  std::string words;
  const int listed = static_cast<int>(items.size());
  for (int i = 0; i < listed; ++i) {
    const bool lastWord = i == listed - 1 && count == listed;
    words += i == 0 ? "" : (lastWord ? " and " : ", ");
    words += items[i];
  }
  if (count > listed) words += " and " + std::to_string(count - listed) + " more";
  return words;
}

// "lowest 0 at x 0", "lowest -0.99 at x -1.57 and 4.71", "highest 4.64 at both ends".
std::string ExtremeWords(const char* which, double value, const std::vector<double>& xs,
                         int count, const GraphFacts& facts) {
  const std::string said = SpokenNumber(value);
  const bool bothEnds = count == 2 && facts.fromX != facts.toX &&
                        SpokenNumber(facts.fromValue) == said &&
                        SpokenNumber(facts.toValue) == said;
  if (bothEnds) return std::string(which) + ' ' + said + " at both ends";
  std::vector<std::string> places;
  for (double x : xs) places.push_back(SpokenNumber(x));
  return std::string(which) + ' ' + said + " at x " + Listing(places, count);
}

// What the latest paint showed of one graph: ": from x -2.15 to 2.15, lowest 0 at x 0, highest
// 4.64 at both ends, crosses the x axis at 0", or ": not visible".
std::string GraphWords(const GraphFacts& facts) {
  if (!facts.visible) return ": not visible";
  std::string words = ": from x " + SpokenNumber(facts.fromX) + " to " + SpokenNumber(facts.toX);
  if (SpokenNumber(facts.lowest) == SpokenNumber(facts.highest)) {
    words += ", level at " + SpokenNumber(facts.lowest);
  } else {
    words += ", " + ExtremeWords("lowest", facts.lowest, facts.lowestX, facts.lowestCount, facts);
    words += ", " +
             ExtremeWords("highest", facts.highest, facts.highestX, facts.highestCount, facts);
  }
  if (facts.crossingCount > 0) {
    std::vector<std::string> places;
    for (double x : facts.crossingsX) places.push_back(SpokenNumber(x));
    words += ", crosses the x axis at " + Listing(places, facts.crossingCount);
  }
  if (facts.gapCount > 0) {
    std::vector<std::string> gaps;
    for (std::size_t i = 0; i < facts.gapsFromX.size(); ++i) {
      const std::string from = SpokenNumber(facts.gapsFromX[i]);
      const std::string to = SpokenNumber(facts.gapsToX[i]);
      gaps.push_back(from == to ? "at x " + from : "from x " + from + " to " + to);
    }
    words += ", no points " + Listing(gaps, facts.gapCount);
  }
  return words;
}

std::string FormulaWords(int count) {
  const bool oneByOne = count <= kFormulasNamedOneByOne;
  std::string words = oneByOne ? "" : std::to_string(count) + ' ' + kFormulaPrompt;
  if (!oneByOne) words.back() = ':';  // "5 F(x):"
  for (int f = 0; f < count; ++f) {
    words += f == 0 ? (oneByOne ? "" : " ") : "; ";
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
  const std::string scales = ScaleWords(kScaleXName, g_scaleX, g_scaleTextX) + ", " +
                             ScaleWords(kScaleYName, g_scaleY, g_scaleTextY);
  return count == 0 ? scales : FormulaWords(count) + ". " + scales;
}
