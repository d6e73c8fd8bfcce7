#include "plot/graph_walk.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "plot/plot_geometry.h"

namespace {

int Clamp(int column) { return std::min(std::max(column, 0), kGraphColumns - 1); }

// The nearest stop beyond column in the direction step (+1 or -1), or column itself.
int NearestStop(const std::vector<int>& stops, int column, int step) {
  if (step > 0) {
    const auto next = std::upper_bound(stops.begin(), stops.end(), column);
    return next == stops.end() ? column : *next;
  }
  const auto next = std::lower_bound(stops.begin(), stops.end(), column);
  return next == stops.begin() ? column : *(next - 1);
}

}  // namespace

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
      return trace == nullptr ? column : MoveToPlace(PlacesOf(*trace), column, move);
  }
  return column;
}

int MoveToPlace(const GraphPlaces& places, int column, WalkMove move) {
  column = Clamp(column);
  if (move != WalkMove::kPreviousPlace && move != WalkMove::kNextPlace) return column;
  return NearestStop(StopsOf(places), column, move == WalkMove::kNextPlace ? +1 : -1);
}

std::vector<int> StopsOf(const GraphTrace& trace) { return StopsOf(PlacesOf(trace)); }

std::vector<int> StopsOf(const GraphPlaces& places) {
  if (places.first < 0) return {};
  std::vector<int> stops{places.first, places.last};
  for (const auto* list : {&places.crossings, &places.lowest, &places.highest}) {
    stops.insert(stops.end(), list->begin(), list->end());
  }
  for (const auto& gap : places.gaps) {
    stops.push_back(gap.first);
    stops.push_back(gap.second);
  }
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  return stops;
}

CPoint WalkAimPoint(const GraphTrace* trace, int column, double scaleY, const CRect& client) {
  column = Clamp(column);
  const int cx = client.right / 2;
  const int cy = client.bottom / 2;
  CPoint aim{cx + column - kGraphHalfWidth, cy};
  if (trace == nullptr || trace->kind[column] != ColumnKind::kDot) return aim;
  // As the painter placed the dot: row cy + trunc(v * sy * 32), v = -F(x) as it evaluated.
  const double v = -trace->value[column];
  const double offset = std::trunc(v * scaleY * kPixelsPerCm);
  if (offset >= INT_MIN && offset <= INT_MAX) aim.y = cy + static_cast<int>(offset);
  return aim;
}
