#include "app/spoken_words.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "eval/number_text.h"
#include "formulas/formula_list.h"
#include "plot/graph_summary.h"
#include "plot/graph_trace.h"
#include "plot/plot_painter.h"
#include "res/accessible_texts.h"

namespace {

// Beyond this magnitude a value off the plot is said without its number, which the readout's
// two-decimal text could not write.
constexpr double kLargestSpokenValue = 1e9;

// The clause with its "{}" filled by parts, in order.
std::string Fill(const char* clause, std::initializer_list<std::string> parts) {
  std::string words;
  auto part = parts.begin();
  for (const char* c = clause; *c != '\0'; ++c) {
    if (c[0] == '{' && c[1] == '}' && part != parts.end()) {
      words += *part++;
      ++c;
      continue;
    }
    words += *c;
  }
  return words;
}

std::string N(double value) { return SpokenNumber(value); }

// "a", "a and b", "a, b and c".
std::string Listing(const std::vector<std::string>& items) {
  std::string words;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) words += i + 1 == items.size() ? phrase::kAnd : phrase::kClause;
    words += items[i];
  }
  return words;
}

// The clauses of one sentence, said in the order they were added.
struct Clauses {
  std::vector<std::string> parts;
  void Add(const std::string& part) {
    if (!part.empty()) parts.push_back(part);
  }
  std::string Joined() const {
    std::string words;
    for (const std::string& part : parts) words += (words.empty() ? "" : phrase::kClause) + part;
    return words;
  }
};

std::string FormulaText(int graph) { return std::string(kFormulaPrompt) + g_formulas[graph]; }

// ---- One graph ----------------------------------------------------------------------------

// What the words of one graph read: its trace, its facts, the x scale, whether the whole of it
// is said, and the columns said of a repeating graph (one period, unless full).
class GraphWords {
 public:
  // terse: 0, or 1 to say every list of more than one place by its count, or 2 to leave out
  // where the graph is seen and where it has no dots as well, or 3 to say its kind, turns and
  // meetings with the x axis only.
  GraphWords(const GraphTrace& trace, const GraphSummary& s, double scaleX, bool full, int terse)
      : trace_(trace), s_(s), p_(full ? s.every : s.said), scaleX_(scaleX), full_(full),
        terse_(terse) {}

  std::string Words() const;

 private:
  std::string X(int column) const { return N(ColumnX(column, scaleX_)); }
  // "at -1, 0 and 1" filled into listed, or the count and the ends into counted.
  std::string Places(const char* listed, const char* counted, const std::vector<int>& cols) const;

  void Kind(Clauses& out) const;
  void Extent(Clauses& out) const;
  void Turns(Clauses& out) const;
  void Extremes(Clauses& out) const;
  void JumpsAndPoles(Clauses& out) const;
  void Axes(Clauses& out) const;
  void Beyond(Clauses& out) const;
  std::string PoleWords(const GraphPole& pole) const;
  // Lists longer than this are said by their count.
  std::size_t Listed() const { return terse_ > 0 ? 1 : kPlacesListed; }

  const GraphTrace& trace_;
  const GraphSummary& s_;
  const SummaryPlaces& p_;  // the places said: every one, or the summary's
  double scaleX_;
  bool full_;
  int terse_;
};

std::string GraphWords::Places(const char* listed, const char* counted,
                               const std::vector<int>& cols) const {
  if (cols.empty()) return "";
  if (full_ || cols.size() <= Listed()) {
    std::vector<std::string> xs;
    for (int c : cols) xs.push_back(X(c));
    return Fill(listed, {Listing(xs)});
  }
  return Fill(counted, {std::to_string(cols.size()), X(cols.front()), X(cols.back())});
}

void GraphWords::Kind(Clauses& out) const {
  const GraphShape& shape = s_.shape;
  if (shape.straight) {
    out.Add(Fill(shape.slope > 0.0 ? phrase::kStraightRising : phrase::kStraightFalling,
                 {N(std::fabs(shape.slope))}));
    return;
  }
  if (s_.symmetry == Symmetry::kAboutYAxis) out.Add(phrase::kSymmetricYAxis);
  if (s_.symmetry == Symmetry::kAboutOrigin) out.Add(phrase::kSymmetricOrigin);
  if (shape.period > 0.0) out.Add(Fill(phrase::kRepeatsEvery, {N(shape.period)}));
  const std::string left = N(s_.left.value);
  const std::string right = N(s_.right.value);
  if (s_.left.seen && s_.right.seen) {
    out.Add(left == right ? Fill(phrase::kLevelsOffBoth, {left})
                          : Fill(phrase::kLevelsOffRightLeft, {right, left}));
  } else if (s_.right.seen) {
    out.Add(Fill(phrase::kLevelsOffRight, {right}));
  } else if (s_.left.seen) {
    out.Add(Fill(phrase::kLevelsOffLeft, {left}));
  }
}

// Where it is seen, unless it spans the width; a graph that only rises or falls says its ends.
void GraphWords::Extent(Clauses& out) const {
  const GraphPlaces& p = s_.places;
  const int move = s_.shape.monotone;
  const bool pieces = !p.gaps.empty();
  if (move != 0 && !s_.shape.straight && pieces) {
    out.Add(move > 0 ? phrase::kRises : phrase::kFalls);
  }
  if (move != 0 && !s_.shape.straight && !pieces && !(s_.left.seen && s_.right.seen)) {
    out.Add(Fill(move > 0 ? phrase::kRisesFromTo : phrase::kFallsFromTo,
                 {N(trace_.value[p.first]), X(p.first), N(trace_.value[p.last]), X(p.last)}));
    return;
  }
  if (!s_.spansWidth) out.Add(Fill(phrase::kFromXTo, {X(p.first), X(p.last)}));
}

bool Has(const std::vector<int>& list, int column) {
  return std::find(list.begin(), list.end(), column) != list.end();
}

// Turns of one kind and one heard value said together, in the order of their first column.
// Beyond kPlacesListed groups, only how many turns there are and where they lie.
void GraphWords::Turns(Clauses& out) const {
  struct Group {
    bool high;
    std::string value;
    std::vector<int> columns;
  };
  std::vector<Group> groups;
  std::vector<int> all;
  for (const GraphTurn& turn : p_.turns) {
    all.push_back(turn.column);
    const std::string value = N(trace_.value[turn.column]);
    auto same = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      return g.high == turn.high && g.value == value;
    });
    if (same == groups.end() || full_) {
      groups.push_back({turn.high, value, {turn.column}});
    } else {
      same->columns.push_back(turn.column);
    }
  }
  if (!full_ && groups.size() > Listed()) {
    out.Add(Fill(phrase::kTurnsCount, {std::to_string(all.size()), X(all.front()),
                                       X(all.back())}));
    return;
  }
  for (const Group& g : groups) {
    if (g.columns.size() == 1) {
      out.Add(Fill(g.high ? phrase::kAHighAt : phrase::kALowAt, {g.value, X(g.columns[0])}));
      continue;
    }
    const std::string n = std::to_string(g.columns.size());
    if (g.columns.size() > Listed() && g.columns.size() > 2) {
      out.Add(Fill(g.high ? phrase::kHighsCount : phrase::kLowsCount,
                   {n, g.value, X(g.columns.front()), X(g.columns.back())}));
      continue;
    }
    std::vector<std::string> xs;
    for (int c : g.columns) xs.push_back(X(c));
    out.Add(Fill(g.high ? phrase::kHighsAt : phrase::kLowsAt, {g.value, Listing(xs)}));
  }
}

void GraphWords::Extremes(Clauses& out) const {
  if (!full_ || s_.shape.stepped) return;
  const GraphPlaces& p = s_.places;
  if (!p.lowest.empty()) {
    out.Add(Places(Fill(phrase::kLowestAt, {N(trace_.value[p.lowest[0]]), "{}"}).c_str(), "",
                   p.lowest));
  }
  if (!p.highest.empty()) {
    out.Add(Places(Fill(phrase::kHighestAt, {N(trace_.value[p.highest[0]]), "{}"}).c_str(), "",
                   p.highest));
  }
}

std::string GraphWords::PoleWords(const GraphPole& pole) const {
  const std::string at = N(pole.x);
  if (pole.left != 0 && pole.right != 0) {
    if (pole.left == pole.right) {
      return Fill(pole.left > 0 ? phrase::kPoleBothPlus : phrase::kPoleBothMinus, {at});
    }
    return Fill(pole.left > 0 ? phrase::kPolePlusMinus : phrase::kPoleMinusPlus, {at});
  }
  if (pole.left != 0) {
    return Fill(pole.left > 0 ? phrase::kPoleLeftPlus : phrase::kPoleLeftMinus, {at});
  }
  return Fill(pole.right > 0 ? phrase::kPoleRightPlus : phrase::kPoleRightMinus, {at});
}

// "level at -1, jumps at x 0 to 1" for a graph of level pieces; a pole's side of the gap.
void GraphWords::JumpsAndPoles(Clauses& out) const {
  const GraphShape& shape = s_.shape;
  std::vector<const GraphJump*> jumps;
  for (const GraphJump& jump : p_.jumps) jumps.push_back(&jump);
  if (shape.stepped && !jumps.empty()) {
    out.Add(Fill(phrase::kLevelAt, {N(trace_.value[jumps.front()->before])}));
  }
  if (!full_ && jumps.size() > Listed()) {
    out.Add(Fill(phrase::kJumpsCount, {std::to_string(jumps.size()), X(jumps.front()->after),
                                       X(jumps.back()->after)}));
  } else {
    for (const GraphJump* jump : jumps) {
      const int at = (jump->before + jump->after + 1) / 2;
      out.Add(Fill(phrase::kJumpsAt, {X(at), N(trace_.value[jump->after])}));
    }
  }
  std::vector<const GraphPole*> poles;
  for (const GraphPole& pole : p_.poles) poles.push_back(&pole);
  if (!full_ && poles.size() > Listed()) {
    out.Add(Fill(phrase::kPolesCount, {std::to_string(poles.size()), N(poles.front()->x),
                                       N(poles.back()->x)}));
    return;
  }
  for (const GraphPole* pole : poles) out.Add(PoleWords(*pole));
}

void GraphWords::Axes(Clauses& out) const {
  out.Add(Places(phrase::kCrossesXAxisAt, phrase::kCrossesXAxisCount, p_.crossings));
  out.Add(Places(phrase::kTouchesXAxisAt, phrase::kTouchesXAxisCount, p_.touches));
  if (full_ || terse_ == 0 || p_.onAxis.size() == 1) {
    for (const AxisStretch& on : p_.onAxis) {
      out.Add(Fill(phrase::kOnXAxisFromTo, {X(on.first), X(on.last)}));
    }
  }
  if (p_.yAxis) out.Add(Fill(phrase::kMeetsYAxisAt, {N(s_.yValue)}));
}

// Holes in a straight line, and the stretches without dots between the ends. In the summary a
// stretch beside a pole is left to the pole's words, unless it runs across the pole.
void GraphWords::Beyond(Clauses& out) const {
  const GraphShape& shape = s_.shape;
  if (shape.straight) {
    for (std::size_t i = 0; i < shape.holes.size(); ++i) {
      out.Add(Fill(phrase::kLineHole, {X(shape.holes[i]), N(s_.holeValues[i])}));
    }
    return;
  }
  std::vector<const BeyondStretch*> said;
  for (const BeyondStretch& b : p_.beyond) said.push_back(&b);
  if (!full_ && said.size() > Listed()) {
    out.Add(Fill(phrase::kNoDotsCount, {std::to_string(said.size()), X(said.front()->first),
                                        X(said.back()->last)}));
    return;
  }
  for (const BeyondStretch* b : said) {
    const bool one = X(b->first) == X(b->last);
    const char* at = b->kind == BeyondKind::kAbove   ? phrase::kAbovePlotAt
                     : b->kind == BeyondKind::kBelow ? phrase::kBelowPlotAt
                                                     : phrase::kNoPointAt;
    const char* fromTo = b->kind == BeyondKind::kAbove   ? phrase::kAbovePlotFromTo
                         : b->kind == BeyondKind::kBelow ? phrase::kBelowPlotFromTo
                                                         : phrase::kNoPointsFromTo;
    out.Add(one ? Fill(at, {X(b->first)}) : Fill(fromTo, {X(b->first), X(b->last)}));
  }
}

std::string GraphWords::Words() const {
  if (!s_.visible) {
    if (s_.offPlotSide > 0) return phrase::kAllAbovePlot;
    return s_.offPlotSide < 0 ? phrase::kAllBelowPlot : phrase::kNotVisible;
  }
  Clauses out;
  if (s_.level) {
    out.Add(Fill(phrase::kLevelAt, {N(s_.levelValue)}));
    if (!s_.spansWidth) out.Add(Fill(phrase::kFromXTo, {X(s_.places.first), X(s_.places.last)}));
    Beyond(out);
    return out.Joined();
  }
  Kind(out);
  if (terse_ < 2) Extent(out);
  Turns(out);
  if (terse_ == 3) {
    out.Add(Places(phrase::kCrossesXAxisAt, phrase::kCrossesXAxisCount, p_.crossings));
    out.Add(Places(phrase::kTouchesXAxisAt, phrase::kTouchesXAxisCount, p_.touches));
    return out.Joined();
  }
  Extremes(out);
  JumpsAndPoles(out);
  Axes(out);
  if (terse_ < 2) Beyond(out);
  return out.Joined();
}

int WordCount(const std::string& words) {
  int count = 0;
  bool inWord = false;
  for (char c : words) {
    if (c == ' ') inWord = false;
    else if (!inWord) ++count, inWord = true;
  }
  return count;
}

// A graph's summary within kMostWords words (tersely, if it must be), or its full description.
std::string SummaryWords(int slot, bool full) {
  const GraphSummary summary = SummaryOfTrace(slot);
  std::string words;
  for (int terse = 0; terse <= 3; ++terse) {
    words = GraphWords(TraceOf(slot), summary, TracedScaleX(), full, terse).Words();
    if (full || WordCount(words) <= kMostWords) break;
  }
  return words;
}

// ---- The description ----------------------------------------------------------------------

// "Mashtab X 0.25 cm": the scale as the painter uses it (resolved), in the lists' own form.
std::string ScaleWords(const char* name, double scale, const char* scaleText) {
  ResolveScale(scale, scaleText);
  return Fill(phrase::kScale, {name, FormatNumber(scale).text, kScaleUnit});
}

std::string ScalesWords() {
  return ScaleWords(kScaleXName, g_scaleX, g_scaleTextX) + phrase::kClause +
         ScaleWords(kScaleYName, g_scaleY, g_scaleTextY);
}

// How graph number slot is named: as the box shows it, or bare in a long list.
std::string NameOf(int slot, bool oneByOne) {
  // An empty formula keeps its prompt, so that it is heard at all.
  if (oneByOne || g_formulas[slot][0] == '\0') return FormulaText(slot);
  return g_formulas[slot];
}

// "F(x)=x^2 and F(x)=x+2 meet at x -1 and 2", for each two graphs that meet, or "".
std::string MeetingWords(int count) {
  std::string words;
  for (int a = 0; a < count; ++a) {
    for (int b = a + 1; b < count; ++b) {
      const std::vector<int> columns = MeetingsOf(TraceOf(a), TraceOf(b));
      if (columns.empty()) continue;
      std::vector<std::string> xs;
      for (int c : columns) xs.push_back(N(ColumnX(c, TracedScaleX())));
      const std::string first = NameOf(a, true);
      const std::string second = NameOf(b, true);
      words += phrase::kItems;
      if (static_cast<int>(xs.size()) > kPlacesListed) {
        words += Fill(phrase::kGraphsMeetCount,
                      {first, second, std::to_string(xs.size()), xs.front(), xs.back()});
      } else {
        words += Fill(phrase::kGraphsMeetAt, {first, second, Listing(xs)});
      }
    }
  }
  return words;
}

// The formulas and their graphs.
std::string FormulaWords(int count) {
  const bool oneByOne = count <= kFormulasNamedOneByOne;
  // The prompt without its "=" stands for the formulas of a long list: "5 F(x): x^2; ...".
  const std::string prompt(kFormulaPrompt, sizeof kFormulaPrompt - 2);
  std::string words =
      oneByOne ? "" : Fill(phrase::kManyFormulas, {std::to_string(count), prompt}) + " ";
  for (int f = 0; f < count; ++f) {
    if (f > 0) words += phrase::kItems;
    words += NameOf(f, oneByOne);
    if (f < TracedGraphCount()) words += phrase::kColon + SummaryWords(f, false);
  }
  // Where graphs meet is said while each is named one by one.
  if (oneByOne) words += MeetingWords(std::min(count, TracedGraphCount()));
  return words;
}


// ---- The walk -----------------------------------------------------------------------------

bool HasGraph(const WalkPosition& at) { return at.graph < TracedGraphCount(); }

std::string ColumnWords(const WalkPosition& at) {
  return Fill(phrase::kAtX, {N(ColumnX(at.column, TracedScaleX()))});
}

// "2.25", "no point", "9, above the plot"; a value off the plot without its words (bare).
std::string ValueWords(const GraphTrace& trace, int column, bool bare = false) {
  const double value = trace.value[column];
  switch (trace.kind[column]) {
    case ColumnKind::kNoValue:
      return phrase::kNoPoint;
    case ColumnKind::kOffPlot: {
      const bool above = value > 0.0;
      if (!(std::fabs(value) < kLargestSpokenValue)) {
        return above ? phrase::kAbovePlot : phrase::kBelowPlot;
      }
      if (bare) return N(value);
      return Fill(above ? phrase::kValueAbovePlot : phrase::kValueBelowPlot, {N(value)});
    }
    case ColumnKind::kDot:
      break;
  }
  return N(value);
}

// The stretch without dots that starts or ends at column, if any; a stretch of one column is
// said by the column's own value ("no point", "9, above the plot").
const BeyondStretch* StretchAt(const GraphSummary& s, int column) {
  for (const BeyondStretch& b : s.beyond) {
    if (b.first != b.last && (b.first == column || b.last == column)) return &b;
  }
  return nullptr;
}

// What the summary names at the column: ", first point, touches the x axis", ", a high",
// ", meets the y axis", ", meets F(x)=x+2", ", above the plot from x -0.43 to 0.43".
std::string PlaceWords(const WalkPosition& at, const WalkPlaces& found) {
  const int column = at.column;
  const GraphSummary& s = found.summary;
  const GraphPlaces& places = s.places;
  const double scaleX = TracedScaleX();
  Clauses out;
  if (column == places.first) out.Add(phrase::kFirstPoint);
  if (column == places.last) out.Add(phrase::kLastPoint);
  for (const GraphTurn& turn : s.shape.turns) {
    if (turn.column == column) out.Add(turn.high ? phrase::kAHigh : phrase::kALow);
  }
  if (Has(places.lowest, column)) out.Add(phrase::kLowest);
  if (Has(places.highest, column)) out.Add(phrase::kHighest);
  if (Has(places.crossings, column)) out.Add(phrase::kCrossesXAxis);
  if (Has(places.touches, column)) out.Add(phrase::kTouchesXAxis);
  for (const AxisStretch& on : places.onAxis) {
    if (column != on.first && column != on.last) continue;
    out.Add(Fill(phrase::kOnXAxisFromTo, {N(ColumnX(on.first, scaleX)),
                                          N(ColumnX(on.last, scaleX))}));
  }
  if (column == kGraphHalfWidth && s.meetsYAxis) out.Add(phrase::kMeetsYAxis);
  for (const auto& meeting : found.meetings) {
    if (Has(meeting.second, column)) {
      out.Add(Fill(phrase::kMeetsGraph, {FormulaText(meeting.first)}));
    }
  }
  if (const BeyondStretch* b = StretchAt(s, column)) {
    const std::string from = N(ColumnX(b->first, scaleX));
    const std::string to = N(ColumnX(b->last, scaleX));
    const char* at = b->kind == BeyondKind::kAbove   ? phrase::kAbovePlotAt
                     : b->kind == BeyondKind::kBelow ? phrase::kBelowPlotAt
                                                     : phrase::kNoPointAt;
    const char* fromTo = b->kind == BeyondKind::kAbove   ? phrase::kAbovePlotFromTo
                         : b->kind == BeyondKind::kBelow ? phrase::kBelowPlotFromTo
                                                         : phrase::kNoPointsFromTo;
    out.Add(from == to ? Fill(at, {from}) : Fill(fromTo, {from, to}));
  }
  return out.parts.empty() ? "" : phrase::kClause + out.Joined();
}

std::string Step(const WalkPosition& at, bool named, bool bare) {
  if (!HasGraph(at)) return ColumnWords(at) + phrase::kClause + phrase::kNoGraph;
  const std::string value = ValueWords(TraceOf(at.graph), at.column, bare);
  if (named) return ColumnWords(at) + phrase::kClause + FormulaText(at.graph) + ' ' + value;
  return ColumnWords(at) + phrase::kClause + value;
}

}  // namespace

std::string DescribePlot() {
  const int count = DrawnFormulaCount();
  if (count == 0) return ScalesWords();
  return FormulaWords(count) + phrase::kSentence + ScalesWords();
}

std::string FullDescriptionWords(int graph) {
  if (graph >= TracedGraphCount()) return phrase::kNoGraph;
  return FormulaText(graph) + phrase::kColon + SummaryWords(graph, true);
}

std::string StepWords(const WalkPosition& at, bool named) { return Step(at, named, false); }

std::string PlaceStepWords(const WalkPosition& at, const WalkPlaces& places, bool named) {
  if (!HasGraph(at)) return Step(at, named, false);
  // Where a stretch off the plot starts or ends, its own words say which side.
  const bool stretch = StretchAt(places.summary, at.column) != nullptr;
  return Step(at, named, stretch) + PlaceWords(at, places);
}

std::string NoPlaceBeyondWords(bool right) {
  return right ? phrase::kLastPlace : phrase::kFirstPlace;
}

std::string GraphChoiceWords(const WalkPosition& at) {
  if (!HasGraph(at)) return phrase::kNoGraph;
  return Fill(phrase::kGraphOfCount, {FormulaText(at.graph), std::to_string(at.graph + 1),
                                      std::to_string(TracedGraphCount())}) +
         phrase::kClause + ColumnWords(at) + phrase::kClause +
         ValueWords(TraceOf(at.graph), at.column);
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

std::string TypedXWords(const std::string& typed) { return Fill(phrase::kGoToX, {typed}); }

std::string TypedXForgottenWords() { return phrase::kGoToXForgotten; }

std::string OutsidePlotWords(double x) {
  const double scaleX = TracedScaleX();
  return Fill(phrase::kOutsidePlot, {N(x), N(ColumnX(0, scaleX)),
                                     N(ColumnX(kGraphColumns - 1, scaleX))});
}

std::string KeysHelpWords() { return phrase::kKeysHelp; }

std::string SweepSpeedWords(double seconds) { return Fill(phrase::kSweepSeconds, {N(seconds)}); }

std::string NoSoundOutputWords(const WalkPosition* walkingAt) {
  std::string words = phrase::kNoSoundOutput;
  if (walkingAt != nullptr) words += phrase::kSentence + StepWords(*walkingAt, true);
  return words;
}
