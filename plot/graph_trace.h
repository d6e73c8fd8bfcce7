// What the latest paint drew of each graph, kept for the plot's description: the value of every
// column and whether a dot stands there, and the facts a listener wants of one graph (where it
// is, its lowest and highest points, where it meets the x axis, where it has no points). The
// painter records the values it computes anyway; nothing is evaluated again.
#pragma once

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

// The traces of the latest paint: one per formula it drew, in list order, and the x scale it drew
// them in (centimetres per unit, resolved). The painter fills them; BeginTraces(count, scaleX)
// starts a paint's record.
void BeginTraces(int count, double scaleX);
GraphTrace& TraceToFill(int slot);
// How many graphs the latest paint drew (0 also before any paint, and after ForgetTraces).
int TracedGraphCount();
void ForgetTraces();

// The facts of one traced graph; x values are those of columns (column / (scaleX * 32)).
struct GraphFacts {
  bool visible = false;  // at least one dot
  double fromX = 0.0;    // the leftmost and rightmost dot, and their values
  double toX = 0.0;
  double fromValue = 0.0;
  double toValue = 0.0;
  double lowest = 0.0;  // lowest and highest value among the dots, and the first x of each
  double lowestX = 0.0;
  double highest = 0.0;
  double highestX = 0.0;
  // Where the graph meets the x axis, left to right: a dot whose value is 0 next to one that is
  // not (a run of zeros meets it once, at its first dot), or a sign change between two
  // neighbouring dots (at the one nearer 0).
  std::vector<double> crossingsX;  // the first kFactsListed
  int crossingCount = 0;
  // Runs of columns without a dot between the leftmost and the rightmost dot: the x of the
  // first and the last column of each of the first kFactsListed.
  std::vector<double> gapsFromX;
  std::vector<double> gapsToX;
  int gapCount = 0;
};
constexpr int kFactsListed = 3;

// The facts of the latest paint's graph number slot (0 <= slot < TracedGraphCount()).
GraphFacts FactsOfTrace(int slot);
// The same for any trace drawn at scaleX.
GraphFacts FactsOf(const GraphTrace& trace, double scaleX);
