#include "plot/graph_trace.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "eval/number_text.h"
#include "formulas/formula_list.h"
#include "plot/plot_geometry.h"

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

bool IsDot(const GraphTrace& trace, int c) {
  return c >= 0 && c < kGraphColumns && trace.kind[c] == ColumnKind::kDot;
}

// A dot beside which the graph goes on unseen: off the plot, into a gap, past the edge, or
// through a pole between it and its neighbour.
bool EndsARun(const GraphTrace& trace, int c) {
  return !IsDot(trace, c - 1) || !IsDot(trace, c + 1) || JumpsAcrossAxis(trace, c - 1) ||
         JumpsAcrossAxis(trace, c);
}

// The runs of neighbouring dots that sound as extreme does; each run gives its dot nearest to
// extreme (the middle of equals side by side). below: extreme is the lowest value, else the
// highest. None when a run that sounds as extreme holds a dot that ends a run of dots (see
// GraphPlaces::lowest).
std::vector<int> ExtremePlaces(const GraphTrace& trace, int first, int last, double extreme,
                               bool below) {
  std::vector<int> places;
  const Heard heard(extreme);
  int runBest = -1;  // the best dot of the run under way, -1 outside a run
  int bestEnd = -1;  // the last of the dots equal to it right after it
  for (int c = first; c <= last + 1; ++c) {
    // Shortcut: a value equal to the extreme sounds as it does, and one farther from it than
    // any two alike values are cannot; only the others are written out and compared.
    const bool tied = c <= last && trace.kind[c] == ColumnKind::kDot &&
                      (trace.value[c] == extreme ||
                       (std::fabs(trace.value[c] - extreme) < kSpokenSpread &&
                        Heard(trace.value[c]) == heard));
    if (!tied) {
      if (runBest >= 0) places.push_back((runBest + bestEnd) / 2);
      runBest = -1;
      continue;
    }
    if (EndsARun(trace, c)) return {};
    const double v = trace.value[c];
    if (runBest < 0 || (below ? v < trace.value[runBest] : v > trace.value[runBest])) {
      runBest = bestEnd = c;
    } else if (v == trace.value[runBest] && bestEnd == c - 1) {
      bestEnd = c;
    }
  }
  return places;
}

// The meetings of one run of dots, first to last, with the x axis (the rule of GraphPlaces).
class AxisWalk {
 public:
  AxisWalk(const GraphTrace& trace, GraphPlaces& places) : trace_(trace), places_(places) {}

  void Run(int first, int last) {
    int c = first;
    while (c <= last) {
      if (OnAxis(c)) {
        int end = c;
        while (end + 1 <= last && OnAxis(end + 1)) ++end;
        Group(first, last, c, end);
        c = end + 1;
        continue;
      }
      if (c + 1 <= last && !OnAxis(c + 1) && Side(c) != Side(c + 1)) {
        if (JumpsAcrossAxis(trace_, c)) {
          ++c;
          continue;
        }
        Add(places_.crossings, std::fabs(V(c)) < std::fabs(V(c + 1)) ? c : c + 1);
      } else if (c > first && c < last && ReachesBetween(c)) {
        Add(places_.touches, c);
      }
      ++c;
    }
  }

 private:
  double V(int c) const { return trace_.value[c]; }
  bool OnAxis(int c) const { return std::fabs(V(c)) <= kLevelSpread; }
  int Side(int c) const { return V(c) < 0.0 ? -1 : 1; }
  void Add(std::vector<int>& list, int c) {
    list.push_back(c);
    places_.meetings.push_back(c);
  }

  // Dots a .. b of the run first .. last lie on the axis.
  void Group(int first, int last, int a, int b) {
    const bool inside = a > first && b < last;
    const bool stretch = b - a + 1 >= (inside ? kAxisStretchDots : kLevelRunDots);
    if (stretch) places_.onAxis.push_back({a, b});
    const bool crosses = inside && Side(a - 1) != Side(b + 1);
    if (stretch && !crosses) {
      if (a > first) places_.meetings.push_back(a);  // where the graph comes to the axis
      return;
    }
    if (!inside) return;
    Add(crosses ? places_.crossings : places_.touches, Nearest(a, b));
  }

  // The dot of a .. b nearest 0; of several alike, the middle one (x^5 is cut to 0 on eleven
  // columns at 1 cm, and crosses at the middle one, x 0).
  int Nearest(int a, int b) const {
    double least = std::fabs(V(a));
    for (int c = a + 1; c <= b; ++c) least = std::fmin(least, std::fabs(V(c)));
    int firstTie = -1;
    int lastTie = -1;
    for (int c = a; c <= b; ++c) {
      if (std::fabs(V(c)) != least) continue;
      if (firstTie < 0) firstTie = c;
      lastTie = c;
    }
    return (firstTie + lastTie) / 2;
  }

  // A corner at dot c (not on the axis, its neighbours dots of the run) that reaches 0 between
  // two columns.
  bool ReachesBetween(int c) const {
    const double v = std::fabs(V(c));
    const double left = std::fabs(V(c - 1));
    const double right = std::fabs(V(c + 1));
    if (!(v < left && v <= right)) return false;  // first the test most dots fail
    if (OnAxis(c - 1) || OnAxis(c + 1) || Side(c - 1) != Side(c) || Side(c + 1) != Side(c)) {
      return false;
    }
    const double nearer = left < right ? left : right;
    const double farther = left < right ? right : left;
    return v + nearer <= farther - v + kLevelSpread;
  }

  const GraphTrace& trace_;
  GraphPlaces& places_;
};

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

bool JumpsAcrossAxis(const GraphTrace& trace, int c) {
  if (c < 2 || c + 3 >= kGraphColumns) return false;
  const double* v = trace.value;
  // First the cheap test that fails almost everywhere: the two values on either side of 0.
  if ((v[c] < 0.0) == (v[c + 1] < 0.0) || v[c] == 0.0 || v[c + 1] == 0.0) return false;
  for (int d = c - 2; d <= c + 3; ++d) {
    if (!IsDot(trace, d)) return false;
  }
  // Two steps on each side, on its own side of the axis, growing in size toward the jump.
  for (int d = c - 2; d < c; ++d) {
    if ((v[d] < 0.0) != (v[c] < 0.0) || !(std::fabs(v[d]) < std::fabs(v[d + 1]))) return false;
  }
  for (int d = c + 3; d > c + 1; --d) {
    if ((v[d] < 0.0) != (v[c + 1] < 0.0) || !(std::fabs(v[d]) < std::fabs(v[d - 1]))) {
      return false;
    }
  }
  const double before = v[c] - v[c - 1];
  const double across = v[c + 1] - v[c];
  const double after = v[c + 2] - v[c + 1];
  const bool against = (before > 0.0 && after > 0.0 && across < 0.0) ||
                       (before < 0.0 && after < 0.0 && across > 0.0);
  // Toward a simple pole between the columns the values at least double in one column from
  // either side; an oscillation sampled too coarsely (sin(1/x) near 0) need not.
  const bool growing = std::fabs(v[c]) >= 2.0 * std::fabs(v[c - 1]) &&
                       std::fabs(v[c + 1]) >= 2.0 * std::fabs(v[c + 2]);
  return against && growing && std::fabs(across) > std::fabs(before) &&
         std::fabs(across) > std::fabs(after);
}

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
  AxisWalk axis(trace, places);
  int runStart = -1;
  for (int c = places.first; c <= places.last + 1; ++c) {
    const bool dot = c <= places.last && trace.kind[c] == ColumnKind::kDot;
    if (dot && runStart < 0) runStart = c;
    if (!dot && runStart >= 0) axis.Run(runStart, c - 1);
    if (!dot) runStart = -1;
  }
  places.lowest = ExtremePlaces(trace, places.first, places.last, trace.value[lowest], true);
  places.highest = ExtremePlaces(trace, places.first, places.last, trace.value[highest], false);
  return places;
}
