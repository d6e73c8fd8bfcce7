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

// The columns where one graph is worth a stop, each list left to right.
struct GraphPlaces {
  int first = -1;  // the leftmost and rightmost dot; -1 when the graph has no dot
  int last = -1;
  // Where the graph meets the x axis, by the rule of ForEachAxisMeeting (sound/axis_meeting.h).
  std::vector<int> crossings;
  // Its lowest and highest dots as heard: each run of neighbouring dots whose values sound as
  // the lowest (highest) value does is one place, at its own lowest (highest) dot, the first
  // where several are alike.
  std::vector<int> lowest;
  std::vector<int> highest;
  // Runs of columns without a dot between the first and the last dot: first and last column.
  std::vector<std::pair<int, int>> gaps;
};
GraphPlaces PlacesOf(const GraphTrace& trace);

// The places of one traced graph in x (column / (scaleX * 32)), for its description: of each
// list the first kFactsListed, and how many there are.
struct GraphFacts {
  bool visible = false;  // at least one dot
  double fromX = 0.0;    // the leftmost and rightmost dot, and their values
  double toX = 0.0;
  double fromValue = 0.0;
  double toValue = 0.0;
  double lowest = 0.0;  // the lowest and highest value among the dots, and where they are
  std::vector<double> lowestX;
  int lowestCount = 0;
  double highest = 0.0;
  std::vector<double> highestX;
  int highestCount = 0;
  std::vector<double> crossingsX;
  int crossingCount = 0;
  std::vector<double> gapsFromX;
  std::vector<double> gapsToX;
  int gapCount = 0;
};
constexpr int kFactsListed = 3;

// The facts of the latest paint's graph number slot (0 <= slot < TracedGraphCount()).
GraphFacts FactsOfTrace(int slot);
// The same for any trace drawn at scaleX.
GraphFacts FactsOf(const GraphTrace& trace, double scaleX);
