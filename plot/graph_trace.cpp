#include "plot/graph_trace.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "eval/number_text.h"
#include "formulas/formula_list.h"
#include "plot/plot_geometry.h"
#include "sound/axis_meeting.h"

namespace {

// The start values, which the definitions and ForgetTraces both take.
constexpr int kNoTraces = 0;
constexpr double kStartTracedScaleX = 1.0;
constexpr double kStartTracedScaleY = 1.0;

GraphTrace g_traces[kFormulaSlots];
int g_tracedCount = kNoTraces;
double g_tracedScaleX = kStartTracedScaleX;
double g_tracedScaleY = kStartTracedScaleY;

// Two values that sound alike differ by less than this (two decimals, truncated toward zero:
// every value from -0.0099... to 0.0099... sounds "0").
constexpr double kSpokenSpread = 0.02;

// A number's text as a listener hears it (SpokenNumber without the string).
struct Heard {
  explicit Heard(double value) {
    FormatCoordinate(value, text);
    if (std::strcmp(text, "-0") == 0) std::strcpy(text, "0");
  }
  bool operator==(const Heard& other) const { return std::strcmp(text, other.text) == 0; }
  // FormatCoordinate writes at most kCoordinateTextBytes bytes, whatever the value.
  static constexpr int kTextSize = 16;
  static_assert(kTextSize >= kCoordinateTextBytes, "a coordinate text needs 15 bytes");
  char text[kTextSize];
};

// The runs of neighbouring dots that sound as extreme does; each run gives its dot nearest to
// extreme (first of equals). below: extreme is the lowest value, else the highest.
std::vector<int> ExtremePlaces(const GraphTrace& trace, int first, int last, double extreme,
                               bool below) {
  std::vector<int> places;
  const Heard heard(extreme);
  int runBest = -1;  // the best dot of the run under way, -1 outside a run
  for (int c = first; c <= last + 1; ++c) {
    // Shortcut: a value equal to the extreme sounds as it does, and one farther from it than
    // any two alike values are cannot; only the others are written out and compared.
    const bool tied = c <= last && trace.kind[c] == ColumnKind::kDot &&
                      (trace.value[c] == extreme ||
                       (std::fabs(trace.value[c] - extreme) < kSpokenSpread &&
                        Heard(trace.value[c]) == heard));
    if (!tied) {
      if (runBest >= 0) places.push_back(runBest);
      runBest = -1;
      continue;
    }
    const double v = trace.value[c];
    if (runBest < 0 || (below ? v < trace.value[runBest] : v > trace.value[runBest])) runBest = c;
  }
  return places;
}

std::vector<double> ListedX(const std::vector<int>& columns, double scaleX) {
  std::vector<double> xs;
  for (int c : columns) {
    if (xs.size() == static_cast<std::size_t>(kFactsListed)) break;
    xs.push_back(ColumnX(c, scaleX));
  }
  return xs;
}

}  // namespace

void BeginTraces(int count, double scaleX, double scaleY) {
  g_tracedCount = count;
  g_tracedScaleX = scaleX;
  g_tracedScaleY = scaleY;
}

GraphTrace& TraceToFill(int slot) { return g_traces[slot]; }

int TracedGraphCount() { return g_tracedCount; }

const GraphTrace& TraceOf(int slot) { return g_traces[slot]; }

double TracedScaleX() { return g_tracedScaleX; }

double TracedScaleY() { return g_tracedScaleY; }

void ForgetTraces() {
  g_tracedCount = kNoTraces;
  g_tracedScaleX = kStartTracedScaleX;
  g_tracedScaleY = kStartTracedScaleY;
}

double ColumnX(int column, double scaleX) {
  return (column - kGraphHalfWidth) / (scaleX * kPixelsPerCm);
}

std::string SpokenNumber(double value) { return Heard(value).text; }

GraphPlaces PlacesOf(const GraphTrace& trace) {
  GraphPlaces places;
  for (int c = 0; c < kGraphColumns; ++c) {
    if (trace.kind[c] != ColumnKind::kDot) continue;
    if (places.first < 0) places.first = c;
    places.last = c;
  }
  if (places.first < 0) return places;
  int lowest = places.first;
  int highest = places.first;
  int gapStart = -1;
  for (int c = places.first; c <= places.last; ++c) {
    if (trace.kind[c] != ColumnKind::kDot) {
      if (gapStart < 0) gapStart = c;
      continue;
    }
    if (gapStart >= 0) places.gaps.emplace_back(gapStart, c - 1);  // a gap ends before this dot
    gapStart = -1;
    if (trace.value[c] < trace.value[lowest]) lowest = c;
    if (trace.value[c] > trace.value[highest]) highest = c;
  }
  ForEachAxisMeeting(
      kGraphColumns, [&trace](int c) { return trace.kind[c] == ColumnKind::kDot; },
      [&trace](int c) { return trace.value[c]; },
      [&places](int c) { places.crossings.push_back(c); });
  places.lowest = ExtremePlaces(trace, places.first, places.last, trace.value[lowest], true);
  places.highest = ExtremePlaces(trace, places.first, places.last, trace.value[highest], false);
  return places;
}

GraphFacts FactsOfTrace(int slot) { return FactsOf(g_traces[slot], g_tracedScaleX); }

GraphFacts FactsOf(const GraphTrace& trace, double scaleX) {
  GraphFacts facts;
  const GraphPlaces places = PlacesOf(trace);
  if (places.first < 0) return facts;
  facts.visible = true;
  facts.fromX = ColumnX(places.first, scaleX);
  facts.toX = ColumnX(places.last, scaleX);
  facts.fromValue = trace.value[places.first];
  facts.toValue = trace.value[places.last];
  facts.lowest = trace.value[places.lowest.front()];
  facts.lowestX = ListedX(places.lowest, scaleX);
  facts.lowestCount = static_cast<int>(places.lowest.size());
  facts.highest = trace.value[places.highest.front()];
  facts.highestX = ListedX(places.highest, scaleX);
  facts.highestCount = static_cast<int>(places.highest.size());
  facts.crossingsX = ListedX(places.crossings, scaleX);
  facts.crossingCount = static_cast<int>(places.crossings.size());
  for (const auto& gap : places.gaps) {
    if (facts.gapCount++ >= kFactsListed) continue;
    facts.gapsFromX.push_back(ColumnX(gap.first, scaleX));
    facts.gapsToX.push_back(ColumnX(gap.second, scaleX));
  }
  return facts;
}
