// What the latest paint drew of each graph, kept for the plot's description and the keyboard's
// walk over it: the value of every column and whether a dot stands there, and the places a
// listener wants of one graph (where it is, its lowest and highest points, where it meets the x
// axis, where it has no points). The painter records the values it computes anyway; nothing is
// evaluated again.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Columns of one graph: offsets -kGraphHalfWidth to kGraphHalfWidth - 1 from the origin column.
constexpr int kGraphHalfWidth = 232;
constexpr int kGraphColumns = 2 * kGraphHalfWidth;

// One column as the paint found it.
enum class ColumnKind : unsigned char {
  kNoValue,  // outside the formula's domain (or not evaluable): the paint puts nothing visible
  kOffPlot,  // a value above or below the plot band
  kDot,      // a dot in the band
};

struct GraphTrace {
  double value[kGraphColumns];  // F(x), valid where the column is not kNoValue
  ColumnKind kind[kGraphColumns];
};

// The traces of the latest paint: one per formula it drew, in list order, and the scales it drew
// them in (centimetres per unit, resolved). The painter fills them; BeginTraces starts a paint's
// record.
void BeginTraces(int count, double scaleX, double scaleY);
GraphTrace& TraceToFill(int slot);
// How many graphs the latest paint drew (0 also before any paint, and after ForgetTraces).
int TracedGraphCount();
// The latest paint's graph number slot (0 <= slot < TracedGraphCount()) and its scales.
const GraphTrace& TraceOf(int slot);
double TracedScaleX();
double TracedScaleY();
void ForgetTraces();

// The x of a column at an x scale: (column - kGraphHalfWidth) / (scaleX * 32).
double ColumnX(int column, double scaleX);
// A number as a listener hears it: as the readout writes it (two decimals, truncated), without
// a sign on a zero. Places whose values sound the same are one place.
std::string SpokenNumber(double value);

// Every value the paint computed was cut to five decimals, truncated, at each reduction step, so
// one quantity computed two ways can differ by a few of these cuts.
constexpr double kValueCut = 1e-5;
// Two dots are level when their values differ by at most this: ten cuts. The steps of a short
// formula pile up their cuts (sin(x)^2+cos(x)^2 gives values from 0.99995 to 1, and neighbouring
// columns differ by up to 0.00005), and the dots must not turn on that noise. A real slope shows
// more than this between two columns unless it is below kLevelSpread * 32 * scaleX per unit
// (0.0032 at 1 cm, 0.022 at 7 cm); such a slope the dots cannot tell from a level line.
constexpr double kLevelSpread = 10 * kValueCut;

// Where a graph meets the x axis, within each run of neighbouring dots (a column that is not a
// dot parts the runs; nothing meets across it). A dot lies on the axis when its value is 0 give
// or take kLevelSpread.
//  - Crosses: the dots change sign across the place: two neighbouring dots of opposite signs
//    (at the one nearer 0, the right one on a tie; not where the graph JumpsAcrossAxis), or dots
//    on the axis between dots of opposite signs (at the one nearest 0, the middle one of
//    equals).
//  - Touches: dots on the axis between dots on the same side (x^2 at 0, x^4-2*x^2 at 0); or a
//    corner that reaches 0 between two columns: a dot nearer 0 than both its neighbours, all
//    three on one side, where the line from the farther neighbour through it reaches 0 before
//    the nearer one, |v| + |nearer| <= |farther - v| + kLevelSpread (|sinx| at pi, whose
//    nearest dot at 1 cm is 0.0146; x^2+0.01 is refused: 0.01 + 0.01098 > 0.00098).
//  - Lies on the axis: kAxisStretchDots dots on the axis or more inside a run, or
//    kLevelRunDots or more at a run's end (e^(-x^2), whose values are cut to 0 beyond 3.4); such
//    a stretch does not touch, but crosses (at its middle) when the dots on either side of it
//    have opposite signs (x^9 at 1 cm). Fewer dots on the axis at a run's end meet nothing.
constexpr int kAxisStretchDots = 16;
constexpr int kLevelRunDots = 4;
struct AxisStretch {
  int first;
  int last;
};

// Between the dots of columns c and c + 1 the graph jumps across the x axis against the way it
// goes on both sides: the dots of c - 2 .. c + 3 all stand, the three on each side on its own
// side of the axis and growing in size toward the jump, the steps c - 1 to c and c + 1 to c + 2
// go one way and the step from c to c + 1 goes the other way, across the axis, and is larger
// than both, and the values at least double from c - 1 to c and from c + 2 to c + 1 (which a
// simple pole between the columns always gives: (1 + d) / d >= 2 for d <= 1). An oscillation
// sampled too coarsely (sin(1/x) near 0) does not. A pole lies between the two columns (tg(x)
// at pi/2 at 0.25 cm by 0.25 cm, from 14.1 to -18.43 with both dots in sight): no crossing, and
// the runs of dots part there.
bool JumpsAcrossAxis(const GraphTrace& trace, int c);

// The columns where one graph is worth a stop, each list left to right.
struct GraphPlaces {
  int first = -1;  // the leftmost and rightmost dot; -1 when the graph has no dot
  int last = -1;
  std::vector<int> crossings;  // by the rule above
  std::vector<int> touches;
  std::vector<AxisStretch> onAxis;
  // Every column where the graph comes to the axis, left to right: its crossings and touches,
  // and the first dot of each stretch on the axis that the graph comes to from either side (a
  // column may stand twice: a dot that dips below and comes back crosses twice). The sound
  // clicks there.
  std::vector<int> meetings;
  // Its lowest and highest dots as heard, where they are the graph's extremes in sight: each run
  // of neighbouring dots whose values sound as the lowest (highest) value does is one place, at
  // its own lowest (highest) dot, the middle one where several side by side are alike. A place
  // at the end of a run of dots (where the graph leaves the plot, reaches its edge or a gap) is
  // no extreme: the graph goes on beyond it unseen, so the list is then empty.
  std::vector<int> lowest;
  std::vector<int> highest;
  // Runs of columns without a dot between the first and the last dot: first and last column.
  std::vector<std::pair<int, int>> gaps;
};
GraphPlaces PlacesOf(const GraphTrace& trace);
