#include "app/spoken_words.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "eval/number_text.h"
#include "formulas/formula_list.h"
#include "plot/graph_shape.h"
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

// What the description names at the column: ", first point, crosses the x axis"; and the shape's
// places the walk stops at: ", a high", ", meets the y axis", ", meets F(x)=x+2".
std::string PlaceWords(const WalkPosition& at, const WalkPlaces& found, double scaleX) {
  const int column = at.column;
  const GraphPlaces& places = found.places;
  std::string words;
  auto add = [&words](const std::string& name) { words += phrase::kClause + name; };
  if (column == places.first) add(phrase::kFirstPoint);
  if (column == places.last) add(phrase::kLastPoint);
  for (const GraphTurn& turn : found.turns) {
    if (turn.column == column) add(turn.high ? phrase::kAHigh : phrase::kALow);
  }
  if (Has(places.lowest, column)) add(phrase::kLowest);
  if (Has(places.highest, column)) add(phrase::kHighest);
  if (Has(places.crossings, column)) add(phrase::kCrossesXAxis);
  if (column == kGraphHalfWidth && found.meetsYAxis) add(phrase::kMeetsYAxis);
  for (const auto& meeting : found.meetings) {
    if (Has(meeting.second, column)) add(Words(phrase::kMeets, FormulaText(meeting.first)));
  }
  for (const auto& gap : places.gaps) {
    if (column != gap.first && column != gap.second) continue;
    const std::string gapWords = GapWords(ColumnX(gap.first, scaleX), ColumnX(gap.second, scaleX));
    add(Words(phrase::kNoPoints, gapWords));
  }
  return words;
}

// ---- The shape of a graph -----------------------------------------------------------------

// Of a graph's shape, the places said one by one (turns, jumps and poles, left to right) before
// "and 2 more"; the walk stops at every turn.
constexpr int kShapePlacesSaid = 2;

// A turn, jump or pole of the shape, in column order.
struct ShapePlace {
  int column;
  const GraphTurn* turn;
  const GraphJump* jump;
  const GraphPole* pole;
};

std::vector<ShapePlace> ShapePlaces(const GraphShape& shape) {
  std::vector<ShapePlace> places;
  for (const auto& t : shape.turns) places.push_back({t.column, &t, nullptr, nullptr});
  for (const auto& j : shape.jumps) places.push_back({j.before, nullptr, &j, nullptr});
  for (const auto& p : shape.poles) places.push_back({p.column, nullptr, nullptr, &p});
  std::sort(places.begin(), places.end(),
            [](const ShapePlace& a, const ShapePlace& b) { return a.column < b.column; });
  return places;
}

// Whether the graph's only lowest (highest) place is the turn at column: said once, with the
// turn, as "the lowest".
bool OnlyExtremeAt(const std::vector<double>& xs, int count, int column, double scaleX) {
  return count == 1 && xs.front() == ColumnX(column, scaleX);
}

// "rises to a high of 0.38 at x -0.56", "falls to a low of 0 at x 0, the lowest".
std::string TurnWords(const GraphTrace& trace, const GraphTurn& turn, const GraphFacts& facts,
                      double scaleX) {
  std::string words = Words(turn.high ? phrase::kRises : phrase::kFalls, phrase::kTo) + ' ';
  words += Words(turn.high ? phrase::kAHigh : phrase::kALow,
                 Words(phrase::kOf, SpokenNumber(trace.value[turn.column])));
  words += ' ' + Words(phrase::kAtX, SpokenNumber(ColumnX(turn.column, scaleX)));
  const bool extreme = turn.high ? OnlyExtremeAt(facts.highestX, facts.highestCount,
                                                 turn.column, scaleX)
                                 : OnlyExtremeAt(facts.lowestX, facts.lowestCount,
                                                 turn.column, scaleX);
  if (extreme) words += phrase::kClause + std::string(turn.high ? phrase::kTheHighest
                                                                : phrase::kTheLowest);
  return words;
}

// "jumps at x 0 to 1": where the new level starts (the dot between two levels, if one stands
// there), and its value.
std::string JumpWords(const GraphTrace& trace, const GraphJump& jump, double scaleX) {
  const int at = (jump.before + jump.after + 1) / 2;
  return Words(phrase::kJumpsAtX, SpokenNumber(ColumnX(at, scaleX))) + ' ' +
         Words(phrase::kTo, SpokenNumber(trace.value[jump.after]));
}

// "falls toward minus infinity as x nears 0 from the left, comes from plus infinity on the
// right"; a side the dots do not show is not said.
std::string PoleWords(const GraphPole& pole) {
  const std::string nears = Words(phrase::kAsXNears, SpokenNumber(pole.x));
  std::string words;
  if (pole.left != 0) {
    words = pole.left > 0 ? Words(phrase::kRises, phrase::kTowardPlusInfinity)
                          : Words(phrase::kFalls, phrase::kTowardMinusInfinity);
    words += ' ' + Words(nears.c_str(), phrase::kFromTheLeft);
  }
  if (pole.right == 0) return words;
  const char* from = pole.right > 0 ? phrase::kFromPlusInfinity : phrase::kFromMinusInfinity;
  const std::string comes = Words(phrase::kComes, from);
  if (pole.left == 0) return comes + ' ' + Words(nears.c_str(), phrase::kFromTheRight);
  return words + phrase::kClause + Words(comes.c_str(), phrase::kOnTheRight);
}

std::string ShapePlaceWords(const GraphTrace& trace, const ShapePlace& place,
                            const GraphFacts& facts, double scaleX) {
  if (place.turn != nullptr) return TurnWords(trace, *place.turn, facts, scaleX);
  if (place.jump != nullptr) return JumpWords(trace, *place.jump, scaleX);
  return PoleWords(*place.pole);
}

// How the graph starts, when its first place does not say it: "level at -1" before a jump,
// "rises" or "falls" before a jump, or for a graph without places.
std::string OpeningWords(const GraphTrace& trace, const GraphShape& shape,
                         const std::vector<ShapePlace>& places, const GraphFacts& facts) {
  if (!places.empty() && places.front().jump == nullptr) return "";
  if (places.empty()) {
    if (shape.monotone == 0) return "";
    return shape.monotone > 0 ? phrase::kRises : phrase::kFalls;
  }
  const GraphJump& jump = *places.front().jump;
  const double start = trace.value[jump.before];
  if (std::fabs(facts.fromValue - start) <= kLevelSpread) {
    return Words(phrase::kLevelAt, SpokenNumber(start));
  }
  return facts.fromValue < start ? phrase::kRises : phrase::kFalls;
}

// The shape, from left to right, or "" when it has nothing to add to the facts.
std::string ShapeWords(const GraphTrace& trace, const GraphShape& shape,
                       std::vector<ShapePlace> places, const GraphFacts& facts, double scaleX) {
  if (shape.straight) {
    return Words(phrase::kStraightLine, shape.slope > 0.0 ? phrase::kRising : phrase::kFalling) +
           ' ' + Words(SpokenNumber(std::fabs(shape.slope)).c_str(), phrase::kForEachUnit);
  }
  std::vector<std::string> parts;
  int more = 0;
  if (shape.period > 0.0) {
    // One period tells the rest: its places, but for the turns the lowest and highest name.
    parts.push_back(Words(phrase::kRepeatsEvery, SpokenNumber(shape.period)));
    std::vector<ShapePlace> first;
    for (const ShapePlace& p : places) {
      if (ColumnX(p.column, scaleX) - facts.fromX >= shape.period) break;
      if (p.turn == nullptr) first.push_back(p);
    }
    places = first;
  } else if (static_cast<int>(places.size()) > kShapePlacesSaid) {
    more = static_cast<int>(places.size()) - kShapePlacesSaid;
  }
  const std::string opening = OpeningWords(trace, shape, places, facts);
  if (!opening.empty()) parts.push_back(opening);
  const int said = std::min<int>(kShapePlacesSaid, static_cast<int>(places.size()));
  for (int i = 0; i < said; ++i) parts.push_back(ShapePlaceWords(trace, places[i], facts, scaleX));
  std::string words;
  for (const std::string& part : parts) words += (words.empty() ? "" : phrase::kClause) + part;
  if (more > 0) {
    return words + ' ' + Words(phrase::kAnd, std::to_string(more)) + ' ' + phrase::kMore;
  }
  const bool endsOnTurn = said > 0 && places[said - 1].turn != nullptr && shape.period == 0.0;
  if (endsOnTurn) {
    words += phrase::kClause + Words(phrase::kThen, places[said - 1].turn->high ? phrase::kFalls
                                                                                : phrase::kRises);
  }
  return words;
}

// Whether the shape's words say the lowest (highest) place already: the only one, at a turn said.
bool ShapeSaysExtreme(const GraphShape& shape, const std::vector<ShapePlace>& places,
                      const GraphFacts& facts, double scaleX, bool high) {
  if (shape.period > 0.0) return false;
  const int said = std::min<int>(kShapePlacesSaid, static_cast<int>(places.size()));
  for (int i = 0; i < said; ++i) {
    const GraphTurn* turn = places[i].turn;
    if (turn == nullptr || turn->high != high) continue;
    if (high ? OnlyExtremeAt(facts.highestX, facts.highestCount, turn->column, scaleX)
             : OnlyExtremeAt(facts.lowestX, facts.lowestCount, turn->column, scaleX)) {
      return true;
    }
  }
  return false;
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

// What the latest paint showed of one graph: ": from x -2.15 to 2.15, falls to a low of 0 at x
// 0, the lowest, then rises, highest 4.64 at both ends, crosses the x axis at 0", or ": not
// visible".
std::string GraphWords(int slot) {
  const GraphFacts facts = FactsOfTrace(slot);
  if (!facts.visible) return std::string(phrase::kColon) + phrase::kNotVisible;
  const GraphTrace& trace = TraceOf(slot);
  const double scaleX = TracedScaleX();
  std::string words = phrase::kColon + Words(phrase::kFromX, SpokenNumber(facts.fromX)) + ' ' +
                      phrase::kTo + ' ' + SpokenNumber(facts.toX);
  auto add = [&words](const std::string& part) { words += phrase::kClause + part; };
  if (SpokenNumber(facts.lowest) == SpokenNumber(facts.highest)) {
    add(Words(phrase::kLevelAt, SpokenNumber(facts.lowest)));
  } else {
    const GraphShape shape = ShapeOf(trace, scaleX);
    const std::vector<ShapePlace> places = ShapePlaces(shape);
    const std::string shapeWords = ShapeWords(trace, shape, places, facts, scaleX);
    if (!shapeWords.empty()) add(shapeWords);
    if (!shape.stepped && !ShapeSaysExtreme(shape, places, facts, scaleX, false)) {
      add(ExtremeWords(phrase::kLowest, facts.lowest, facts.lowestX, facts.lowestCount, facts));
    }
    if (!shape.stepped && !ShapeSaysExtreme(shape, places, facts, scaleX, true)) {
      add(ExtremeWords(phrase::kHighest, facts.highest, facts.highestX, facts.highestCount,
                       facts));
    }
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

// "F(x)=x^2 and F(x)=x+2 meet at x -1 and 2", for each two graphs that meet, or "".
std::string MeetingWords(int count) {
  std::string words;
  for (int a = 0; a < count; ++a) {
    for (int b = a + 1; b < count; ++b) {
      const std::vector<int> columns = MeetingsOf(TraceOf(a), TraceOf(b));
      if (columns.empty()) continue;
      std::vector<double> xs;
      for (int c : columns) {
        if (static_cast<int>(xs.size()) < kFactsListed) xs.push_back(ColumnX(c, TracedScaleX()));
      }
      words += phrase::kItems + Words(FormulaText(a).c_str(), phrase::kAnd) + ' ' +
               Words(FormulaText(b).c_str(), phrase::kMeet) + ' ' +
               Words(phrase::kAtX, Listing(Spoken(xs), static_cast<int>(columns.size())));
    }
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
    if (f < TracedGraphCount()) words += GraphWords(f);
  }
  // Where graphs meet is said while each is named one by one.
  if (oneByOne) words += MeetingWords(std::min(count, TracedGraphCount()));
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
  if (places) words += PlaceWords(at, WalkPlacesOf(trace), TracedScaleX());
  return words;
}

std::string StepWords(const WalkPosition& at, const WalkPlaces& places) {
  if (!HasGraph(at)) return StepWords(at, false);
  return StepWords(at, false) + PlaceWords(at, places, TracedScaleX());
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
