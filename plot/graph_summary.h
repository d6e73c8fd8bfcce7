// One summary of each traced graph: everything the plot's description and the keyboard's walk
// say of it, as facts in columns and values (the words are app/spoken_words.*): its places
// (PlacesOf), its shape (ShapeOf), whether it is symmetric, where it levels off, where it meets
// the y axis, and what it does between its first and last dot where no dot stands. Plain logic
// over the values the paint kept.
#pragma once

#include <vector>

#include "plot/graph_shape.h"
#include "plot/graph_trace.h"

// Symmetric about the y axis (about the origin): every mirrored pair of columns, 232 - k and
// 232 + k for k = 1 .. 231 (the leftmost column has no partner), agrees: both without a value,
// or both with values equal (opposite) within kLevelSpread, or within kLevelSpread of their size
// beyond 1 (off the plot a value may be large); about the origin the column of x 0 holds 0
// within kLevelSpread or has no value. At least kLevelRunDots pairs must be dots on both sides,
// and a level graph or a straight line is not said to be symmetric (its own words say more).
// (x-1)^2 and x^3+x^2 are refused: at x -1 and 1 they give 4 and 0, 0 and 2.
enum class Symmetry { kNone, kAboutYAxis, kAboutOrigin };

// The dots at an end of the plot settle on a level: the end's kSettleDots dots (half a
// centimetre) beside the edge
// column all lie within kLevelSpread of the level, the dot before them does not, and the step
// onto that first settled dot is at most kSettleStep (the steps shrink into the spread: a line
// that runs into a flat stretch, max(0,x), has a corner there and is refused). The level is the
// edge dot's value rounded to kLevelSpread (th(x) at 7.21 is 0.99999: level 1). ln(x) and x/4,
// still climbing by 0.004 and 0.008 a column at 1 cm, are refused.
constexpr int kSettleDots = 16;
constexpr double kSettleStep = 10 * kLevelSpread;
struct GraphLevel {
  bool seen = false;
  double value = 0.0;
};

// A stretch of columns between the first and the last dot without a dot: all above the plot,
// all below it, or all without a value. A column without a value where a pole stands joins the
// stretches of values beyond the plot on both its sides when they lie on the same side (1/x^2:
// above the plot from x -0.43 to 0.43).
enum class BeyondKind { kAbove, kBelow, kNoValue };
struct BeyondStretch {
  int first;
  int last;
  BeyondKind kind;
  bool besidePole;  // the stretch touches a pole's column (the pole's words say where it runs)
  bool acrossPole;  // ...and runs on both sides of it (1/x^2 at 0)
};

// The places a description names, chosen from the facts: every place for the full description,
// and for the short summary, of a repeating graph the places of one period (from periodFrom),
// and of every graph only what no other fact says already: no turn where the graph touches the
// axis or lies on it, no stretch on the axis at an end where it levels off at 0, no stretch
// without dots beside a pole unless it runs across it, and the y axis only when no turn or
// meeting with the x axis stands at x 0.
struct SummaryPlaces {
  std::vector<int> crossings;
  std::vector<int> touches;
  std::vector<AxisStretch> onAxis;
  std::vector<GraphTurn> turns;
  std::vector<GraphJump> jumps;
  std::vector<GraphPole> poles;
  std::vector<BeyondStretch> beyond;
  bool yAxis = false;
};

struct GraphSummary {
  bool visible = false;  // at least one dot
  // Not visible, every column with a value above (+1) or below (-1) the plot; else 0.
  int offPlotSide = 0;
  // The dots reach both edge columns.
  bool spansWidth = false;
  // Every dot sounds alike (SpokenNumber), or all lie within kLevelSpread: a level line at
  // levelValue (the lowest dot's value; rounded to kLevelSpread when they differ).
  bool level = false;
  double levelValue = 0.0;
  GraphPlaces places;
  GraphShape shape;
  Symmetry symmetry = Symmetry::kNone;
  GraphLevel left;
  GraphLevel right;
  // A dot at x 0, and its value.
  bool meetsYAxis = false;
  double yValue = 0.0;
  std::vector<BeyondStretch> beyond;
  // Where a straight line has a hole (GraphShape::holes), the value the line passes there.
  std::vector<double> holeValues;
  // Where the period said of a repeating graph begins: x 0 when a whole period from there is in
  // sight, else the first dot's x.
  double periodFrom = 0.0;
  SummaryPlaces every;  // for the full description
  SummaryPlaces said;   // for the short summary
};

GraphSummary SummaryOf(const GraphTrace& trace, double scaleX, double scaleY);
// The latest paint's graph number slot (0 <= slot < TracedGraphCount()).
GraphSummary SummaryOfTrace(int slot);
