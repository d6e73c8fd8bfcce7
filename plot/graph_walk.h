// The keyboard's crosshair over the latest paint's graphs: which column and which graph it stands
// on, where a key takes it, and the pixel it stands on. Plain logic over the paint's traces; the
// dialog hands its keys here and draws through the coordinate readout.
#pragma once

#include <vector>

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

// The columns where a place move stops, left to right, each once: the first and the last dot,
// where the graph meets the x axis, its lowest and highest places, and the first and the last
// column of each gap, as the plot's description names them (all of them, not only the first).
std::vector<int> StopsOf(const GraphTrace& trace);
std::vector<int> StopsOf(const GraphPlaces& places);
// A place move (kPreviousPlace, kNextPlace) over places already found (PlacesOf), for a caller
// that names them too; with no place that way, the column stays.
int MoveToPlace(const GraphPlaces& places, int column, WalkMove move);

// The pixel of the client where the crosshair stands in column: the dot the paint put there for
// trace, or the x axis where it put none (no trace, no value, a value off the plot band). The
// paint's arithmetic, on the value it kept; scaleY is the y scale it drew in.
CPoint WalkAimPoint(const GraphTrace* trace, int column, double scaleY, const CRect& client);
