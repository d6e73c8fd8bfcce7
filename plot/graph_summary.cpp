#include "plot/graph_summary.h"

#include <cmath>

#include "plot/plot_geometry.h"

namespace {

bool IsDot(const GraphTrace& trace, int c) { return trace.kind[c] == ColumnKind::kDot; }
bool HasValue(const GraphTrace& trace, int c) { return trace.kind[c] != ColumnKind::kNoValue; }

bool Agree(double a, double b) {
  return std::fabs(a - b) <= kLevelSpread * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

// Whether the mirrored pairs agree, about the origin (odd) or the y axis.
bool MirrorsAgree(const GraphTrace& trace, bool odd) {
  const int middle = kGraphHalfWidth;
  if (odd && HasValue(trace, middle) && std::fabs(trace.value[middle]) > kLevelSpread) {
    return false;
  }
  int dotPairs = 0;
  for (int k = 1; k < kGraphHalfWidth; ++k) {
    const int a = middle - k;
    const int b = middle + k;
    if (HasValue(trace, a) != HasValue(trace, b)) return false;
    if (!HasValue(trace, a)) continue;
    if (!Agree(trace.value[a], odd ? -trace.value[b] : trace.value[b])) return false;
    if (IsDot(trace, a) && IsDot(trace, b)) ++dotPairs;
  }
  return dotPairs >= kLevelRunDots;
}

Symmetry SymmetryOf(const GraphTrace& trace, const GraphSummary& summary) {
  if (summary.level || summary.shape.straight) return Symmetry::kNone;
  if (MirrorsAgree(trace, false)) return Symmetry::kAboutYAxis;
  if (MirrorsAgree(trace, true)) return Symmetry::kAboutOrigin;
  return Symmetry::kNone;
}

// The level at the edge column edge, the dots running inward by step (+1 from the left edge).
GraphLevel LevelAt(const GraphTrace& trace, int edge, int step) {
  const double end = trace.value[edge];
  int c = edge;
  for (int i = 0; i < kSettleDots; ++i, c += step) {
    if (c < 0 || c >= kGraphColumns || !IsDot(trace, c)) return {};
    if (std::fabs(trace.value[c] - end) > kLevelSpread) return {};
  }
  // c: the first dot inward of the settled ones, which must lie outside the spread.
  while (c >= 0 && c < kGraphColumns && IsDot(trace, c) &&
         std::fabs(trace.value[c] - end) <= kLevelSpread) {
    c += step;
  }
  if (c < 0 || c >= kGraphColumns || !IsDot(trace, c)) return {};
  if (std::fabs(trace.value[c] - trace.value[c - step]) > kSettleStep) return {};
  return {true, std::round(end / kLevelSpread) * kLevelSpread};
}

BeyondKind KindOf(const GraphTrace& trace, int c) {
  if (!HasValue(trace, c)) return BeyondKind::kNoValue;
  return trace.value[c] > 0.0 ? BeyondKind::kAbove : BeyondKind::kBelow;
}

bool IsPoleColumn(const GraphShape& shape, int c) {
  for (const GraphPole& pole : shape.poles) {
    if (pole.twice == 2 * c) return true;
  }
  return false;
}

// Whether a pole stands beside or in the stretch first .. last (across: strictly inside).
bool NearPole(const GraphShape& shape, int first, int last, bool across) {
  for (const GraphPole& pole : shape.poles) {
    if (across && 2 * first < pole.twice && pole.twice < 2 * last) return true;
    if (!across && 2 * first - 2 <= pole.twice && pole.twice <= 2 * last + 2) return true;
  }
  return false;
}

// The gaps split by kind; a pole's column without a value joins its neighbours' stretch when
// both lie on the same side (1/x^2; not 1/x, whose sides differ).
std::vector<BeyondStretch> BeyondOf(const GraphTrace& trace, const GraphSummary& summary) {
  std::vector<BeyondStretch> stretches;
  for (const auto& gap : summary.places.gaps) {
    for (int c = gap.first; c <= gap.second; ++c) {
      BeyondKind kind = KindOf(trace, c);
      // A pole's own column joins values beyond the plot on the same side on both its sides.
      const bool pole = kind == BeyondKind::kNoValue && IsPoleColumn(summary.shape, c) &&
                        c > gap.first && c < gap.second &&
                        KindOf(trace, c - 1) == KindOf(trace, c + 1);
      if (pole) kind = KindOf(trace, c - 1);
      if (stretches.empty() || stretches.back().last != c - 1 || stretches.back().kind != kind) {
        stretches.push_back({c, c, kind, false, false});
      }
      stretches.back().last = c;
    }
  }
  for (BeyondStretch& s : stretches) {
    s.besidePole = NearPole(summary.shape, s.first, s.last, false);
    s.acrossPole = NearPole(summary.shape, s.first, s.last, true);
  }
  return stretches;
}

int OffPlotSide(const GraphTrace& trace) {
  int side = 0;
  for (int c = 0; c < kGraphColumns; ++c) {
    if (!HasValue(trace, c)) continue;
    const int s = trace.value[c] > 0.0 ? 1 : -1;
    if (side != 0 && s != side) return 0;
    side = s;
  }
  return side;
}

SummaryPlaces EveryPlaceOf(const GraphSummary& s) {
  SummaryPlaces every;
  every.crossings = s.places.crossings;
  every.touches = s.places.touches;
  every.onAxis = s.places.onAxis;
  every.turns = s.shape.turns;
  every.jumps = s.shape.jumps;
  every.poles = s.shape.poles;
  every.beyond = s.beyond;
  every.yAxis = s.meetsYAxis;
  return every;
}

// The columns of one period, from periodFrom (a column whose x lies in [from, from + period),
// give or take half a column); every column when the graph does not repeat.
struct Window {
  double from = 0.0;
  double to = 0.0;
  double halfColumn = 0.0;
  bool all = true;
  bool Holds(int column, double scaleX) const {
    const double x = ColumnX(column, scaleX);
    return all || (x >= from - halfColumn && x < to - halfColumn);
  }
};

bool OnAxisStretch(const GraphSummary& s, int column) {
  for (const AxisStretch& on : s.places.onAxis) {
    if (on.first <= column && column <= on.last) return true;
  }
  return false;
}

bool Contains(const std::vector<int>& list, int column) {
  for (int c : list) {
    if (c == column) return true;
  }
  return false;
}

// A stretch on the axis at an end where the graph levels off at 0 (said by the level).
bool LevelEnd(const GraphSummary& s, const AxisStretch& on) {
  const bool left = on.first == 0 && s.left.seen && std::fabs(s.left.value) <= kLevelSpread;
  const bool right = on.last == kGraphColumns - 1 && s.right.seen &&
                     std::fabs(s.right.value) <= kLevelSpread;
  return left || right;
}

bool SaidAtYAxis(const GraphSummary& s, const SummaryPlaces& said) {
  const int middle = kGraphHalfWidth;
  if (OnAxisStretch(s, middle) || Contains(said.crossings, middle) ||
      Contains(said.touches, middle)) {
    return true;
  }
  for (const GraphTurn& turn : s.shape.turns) {
    if (turn.column == middle) return true;
  }
  return false;
}

SummaryPlaces SaidPlacesOf(const GraphTrace& trace, const GraphSummary& s, double scaleX) {
  Window window;
  if (s.shape.period > 0.0) {
    window = {s.periodFrom, s.periodFrom + s.shape.period, 0.5 / (scaleX * kPixelsPerCm), false};
  }
  SummaryPlaces said;
  for (int c : s.places.crossings) {
    if (window.Holds(c, scaleX)) said.crossings.push_back(c);
  }
  for (int c : s.places.touches) {
    if (window.Holds(c, scaleX)) said.touches.push_back(c);
  }
  for (const AxisStretch& on : s.places.onAxis) {
    if (window.Holds(on.first, scaleX) && !LevelEnd(s, on)) said.onAxis.push_back(on);
  }
  for (const GraphTurn& turn : s.shape.turns) {
    // A turn on the axis is said by the axis's words (it touches it or lies on it).
    const bool byTheAxis = Contains(s.places.touches, turn.column) ||
                           OnAxisStretch(s, turn.column) ||
                           std::fabs(trace.value[turn.column]) <= kLevelSpread;
    // A graph of level pieces turns only at its jumps, which it names.
    if (window.Holds(turn.column, scaleX) && !byTheAxis && !s.shape.stepped) {
      said.turns.push_back(turn);
    }
  }
  for (const GraphJump& jump : s.shape.jumps) {
    if (window.Holds(jump.after, scaleX)) said.jumps.push_back(jump);
  }
  for (const GraphPole& pole : s.shape.poles) {
    if (window.Holds(pole.column, scaleX)) said.poles.push_back(pole);
  }
  for (const BeyondStretch& b : s.beyond) {
    if (window.Holds(b.first, scaleX) && (!b.besidePole || b.acrossPole)) said.beyond.push_back(b);
  }
  said.yAxis = s.meetsYAxis && !SaidAtYAxis(s, said);
  return said;
}

}  // namespace

GraphSummary SummaryOf(const GraphTrace& trace, double scaleX, double scaleY) {
  GraphSummary summary;
  summary.places = PlacesOf(trace);
  const GraphPlaces& places = summary.places;
  if (places.first < 0) {
    summary.offPlotSide = OffPlotSide(trace);
    return summary;
  }
  summary.visible = true;
  summary.spansWidth = places.first == 0 && places.last == kGraphColumns - 1;
  double low = trace.value[places.first];
  double high = low;
  for (int c = places.first; c <= places.last; ++c) {
    if (!IsDot(trace, c)) continue;
    low = std::fmin(low, trace.value[c]);
    high = std::fmax(high, trace.value[c]);
  }
  const bool withinSpread = high - low <= kLevelSpread;
  summary.level = SpokenNumber(low) == SpokenNumber(high) || withinSpread;
  summary.levelValue = low == high || !withinSpread ? low
                                                    : std::round(low / kLevelSpread) * kLevelSpread;
  if (summary.level) {  // a level line has no lowest or highest place
    summary.places.lowest.clear();
    summary.places.highest.clear();
  }
  summary.shape = ShapeOf(trace, scaleX, scaleY);
  summary.symmetry = SymmetryOf(trace, summary);
  if (!summary.level && !summary.shape.stepped) {
    summary.left = LevelAt(trace, 0, +1);
    summary.right = LevelAt(trace, kGraphColumns - 1, -1);
  }
  summary.meetsYAxis = IsDot(trace, kGraphHalfWidth);
  summary.yValue = trace.value[kGraphHalfWidth];
  summary.beyond = BeyondOf(trace, summary);
  for (int hole : summary.shape.holes) {
    const int a = places.first;
    const double slope = summary.shape.slope;
    summary.holeValues.push_back(trace.value[a] +
                                 slope * (ColumnX(hole, scaleX) - ColumnX(a, scaleX)));
  }
  const double first = ColumnX(places.first, scaleX);
  const double period = summary.shape.period;
  summary.periodFrom = period > 0.0 && first <= 0.0 && ColumnX(places.last, scaleX) >= period
                           ? 0.0
                           : first;
  summary.every = EveryPlaceOf(summary);
  summary.said = SaidPlacesOf(trace, summary, scaleX);
  return summary;
}

GraphSummary SummaryOfTrace(int slot) {
  return SummaryOf(TraceOf(slot), TracedScaleX(), TracedScaleY());
}
