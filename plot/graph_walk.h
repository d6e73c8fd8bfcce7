// The keyboard's crosshair over the latest paint's graphs: which column and which graph it stands
// on, where a key takes it, and the pixel it stands on. Plain logic over the paint's traces; the
// dialog hands its keys here and draws through the coordinate readout.
#pragma once

#include <utility>
#include <vector>

#include "plot/graph_shape.h"
#include "plot/graph_summary.h"
#include "plot/graph_trace.h"
#include "types/wnd_types.h"

// Where the walk stands: a column of the traces (0 to kGraphColumns - 1) and a graph of the
// latest paint (0 to TracedGraphCount() - 1; 0 also while none is drawn).
struct WalkPosition {
  int column = kGraphHalfWidth;  // x = 0
  int graph = 0;
};

enum class WalkMove {
  kLeft,           // one column
  kRight,
  kPageLeft,       // a tenth of the width
  kPageRight,
  kFirst,          // the first and the last column
  kLast,
  kPreviousPlace,  // the nearest place of interest left or right of the column
  kNextPlace,
};
constexpr int kWalkPage = kGraphColumns / 10;

// The column a move leads to, within the columns. Place moves follow the places of trace (null:
// no graph, nothing to stop at); with no place that way, the column stays.
int MoveAlong(const GraphTrace* trace, int column, WalkMove move);

// Everything a place move stops at on one graph, found once, so that a key that moves there and
// the words said there agree: the graph's summary (its places, turns, dot on the y axis and
// stretches without dots), and, when trace is one of the latest paint's, where it meets each
// other graph of that paint.
struct WalkPlaces {
  GraphSummary summary;
  std::vector<std::pair<int, std::vector<int>>> meetings;  // (the other graph's slot, columns)
};
WalkPlaces WalkPlacesOf(const GraphTrace& trace);

// The columns where a place move stops, left to right, each once: the first and the last dot,
// where the graph crosses or touches the x axis and the ends of its stretches on it, its lowest
// and highest places, the first and the last column of each stretch without dots, its turning
// points (GraphShape), its dot on the y axis, and where it meets the other graphs.
std::vector<int> StopsOf(const WalkPlaces& places);
std::vector<int> StopsOf(const GraphTrace& trace);
// A place move (kPreviousPlace, kNextPlace) over places already found; with no place that way,
// the column stays.
int MoveToPlace(const WalkPlaces& places, int column, WalkMove move);
// The latest paint's other graphs, when trace is one of them (else none).
std::vector<int> OtherTracedGraphs(const GraphTrace& trace);

// The pixel of the client where the crosshair stands in column: the dot the paint put there for
// trace, or the x axis where it put none (no trace, no value, a value off the plot band). The
// paint's arithmetic, on the value it kept; scaleY is the y scale it drew in.
CPoint WalkAimPoint(const GraphTrace* trace, int column, double scaleY, const CRect& client);
