/*
 * Turns a walk move into a column of the plot, and a column into a point of the client area. Steps
 * and pages are arithmetic held within the columns, while a move to a place gathers the graph's
 * summary and its meetings with the other traced graphs, flattens them into one sorted list of
 * stops and searches that. Nothing is kept here between calls: traces and scales come from the
 * latest paint's record, and MoveAlong gathers the places anew for each such move. A caller that
 * already holds a WalkPlaces can go straight to MoveToPlace.
 */
#include "plot/graph_walk.h"

#include <algorithm>

#include "plot/graph_shape.h"
#include "plot/plot_band.h"
#include "plot/plot_geometry.h"

namespace {

int Clamp(int column) { return std::min(std::max(column, 0), kGraphColumns - 1); }

// The nearest stop beyond column in the direction step (+1 or -1), or column itself.
int NearestStop(const std::vector<int>& stops, int column, int step) {
  if (step > 0) {
    // Strictly beyond column, so a walk standing on a stop leaves it: with stops 10, 50 and 90,
    // column 50 goes to 90, and 90 stays.
    const auto next = std::upper_bound(stops.begin(), stops.end(), column);
    return next == stops.end() ? column : *next;
  }
  const auto next = std::lower_bound(stops.begin(), stops.end(), column);
  return next == stops.begin() ? column : *(next - 1);
}

}  // namespace

std::vector<int> OtherTracedGraphs(const GraphTrace& trace) {
  std::vector<int> slots;
  bool traced = false;
  for (int slot = 0; slot < TracedGraphCount(); ++slot) {
    // Matched by address, not by content: a copy of a trace is no traced graph and gets an empty
    // list.
    if (&TraceOf(slot) == &trace) {
      traced = true;
    } else {
      slots.push_back(slot);
    }
  }
  return traced ? slots : std::vector<int>{};
}

int MoveAlong(const GraphTrace* trace, int column, WalkMove move) {
  column = Clamp(column);
  switch (move) {
    case WalkMove::kLeft:
      return Clamp(column - 1);
    case WalkMove::kRight:
      return Clamp(column + 1);
    case WalkMove::kPageLeft:
      return Clamp(column - kWalkPage);
    case WalkMove::kPageRight:
      return Clamp(column + kWalkPage);
    case WalkMove::kFirst:
      return 0;
    case WalkMove::kLast:
      return kGraphColumns - 1;
    case WalkMove::kPreviousPlace:
    case WalkMove::kNextPlace:
      return trace == nullptr ? column : MoveToPlace(WalkPlacesOf(*trace), column, move);
  }
  return column;
}

WalkPlaces WalkPlacesOf(const GraphTrace& trace) {
  WalkPlaces found;
  found.summary = SummaryOf(trace, TracedScaleX(), TracedScaleY());
  // A graph without a dot has no stops, so its meetings are not sought and a place move leaves the
  // column alone.
  if (!found.summary.visible) return found;
  for (int slot : OtherTracedGraphs(trace)) {
    found.meetings.emplace_back(slot, MeetingsOf(trace, TraceOf(slot)));
  }
  return found;
}

std::vector<int> StopsOf(const WalkPlaces& found) {
  const GraphSummary& s = found.summary;
  const GraphPlaces& places = s.places;
  if (places.first < 0) return {};
  std::vector<int> stops{places.first, places.last};
  for (const auto* list : {&places.crossings, &places.touches, &places.lowest, &places.highest}) {
    stops.insert(stops.end(), list->begin(), list->end());
  }
  for (const AxisStretch& on : places.onAxis) {
    stops.push_back(on.first);
    stops.push_back(on.last);
  }
  for (const BeyondStretch& b : s.beyond) {
    stops.push_back(b.first);
    stops.push_back(b.last);
  }
  for (const GraphTurn& turn : s.shape.turns) stops.push_back(turn.column);
  if (s.meetsYAxis) stops.push_back(kGraphHalfWidth);
  for (const auto& meeting : found.meetings) {
    stops.insert(stops.end(), meeting.second.begin(), meeting.second.end());
  }
  // The lists overlap (a lone dot is both first and last, a touch may also be the lowest place),
  // and NearestStop's binary searches need ascending order.
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  return stops;
}

std::vector<int> StopsOf(const GraphTrace& trace) { return StopsOf(WalkPlacesOf(trace)); }

int MoveToPlace(const WalkPlaces& places, int column, WalkMove move) {
  column = Clamp(column);
  if (move != WalkMove::kPreviousPlace && move != WalkMove::kNextPlace) return column;
  return NearestStop(StopsOf(places), column, move == WalkMove::kNextPlace ? +1 : -1);
}

CPoint WalkAimPoint(const GraphTrace* trace, int column, double scaleY, const CRect& client) {
  column = Clamp(column);
  const int cx = client.right / 2;
  const int cy = client.bottom / 2;
  // Column 232, x 0, lands on cx; mid height stays when the column has no dot or RowOf gives no
  // row.
  CPoint aim{cx + column - kGraphHalfWidth, cy};
  if (trace == nullptr || trace->kind[column] != ColumnKind::kDot) return aim;
  long long row = 0;  // the dot's row, as the painter placed it
  if (PlotBand(client, scaleY).RowOf(trace->value[column], row)) aim.y = static_cast<int>(row);
  return aim;
}
