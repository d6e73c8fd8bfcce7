#include "plot/graph_shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "plot/plot_geometry.h"

namespace {

using Run = std::pair<int, int>;  // the first and the last column of a run of dots

bool IsDot(const GraphTrace& trace, int c) { return trace.kind[c] == ColumnKind::kDot; }

// The runs of neighbouring dots; a jump across the axis through a pole parts them too.
std::vector<Run> RunsOf(const GraphTrace& trace) {
  std::vector<Run> runs;
  runs.reserve(8);
  for (int c = 0; c < kGraphColumns; ++c) {
    if (!IsDot(trace, c)) continue;
    // Only a change of sign can be such a jump: the test is made there alone.
    const bool signChange = c > 0 && (trace.value[c - 1] < 0.0) != (trace.value[c] < 0.0);
    const bool parted = signChange && JumpsAcrossAxis(trace, c - 1);
    if (runs.empty() || runs.back().second != c - 1 || parted) runs.emplace_back(c, c);
    runs.back().second = c;
  }
  return runs;
}

// The turning points of one run (see GraphTurn), added to turns.
void AddTurns(const GraphTrace& trace, const Run& run, double rise,
              std::vector<GraphTurn>& turns) {
  int direction = 0;  // +1 rising, -1 falling, 0 not yet known
  // The highest and lowest dot since the last turn, and the last of the neighbouring dots of
  // the same value after it: a flat crest or trough turns at its middle (x^4, cut to 0 from
  // x -0.09 to 0.09 at 1 cm, at x 0).
  int high = run.first;
  int highEnd = run.first;
  int low = run.first;
  int lowEnd = run.first;
  for (int c = run.first + 1; c <= run.second; ++c) {
    const double v = trace.value[c];
    if (v > trace.value[high]) high = highEnd = c;
    if (v == trace.value[high] && highEnd == c - 1) highEnd = c;
    if (v < trace.value[low]) low = lowEnd = c;
    if (v == trace.value[low] && lowEnd == c - 1) lowEnd = c;
    if (direction >= 0 && v < trace.value[high] - rise) {
      if (direction > 0) turns.push_back({(high + highEnd) / 2, true});
      direction = -1;
      low = lowEnd = c;
    } else if (direction <= 0 && v > trace.value[low] + rise) {
      if (direction < 0) turns.push_back({(low + lowEnd) / 2, false});
      direction = +1;
      high = highEnd = c;
    }
  }
}

// The maximal runs of at least kLevelRunDots dots, each level with the one before it.
std::vector<Run> LevelRunsOf(const GraphTrace& trace, const std::vector<Run>& runs) {
  std::vector<Run> levels;
  for (const Run& run : runs) {
    int start = run.first;
    for (int c = run.first + 1; c <= run.second + 1; ++c) {
      if (c <= run.second && std::fabs(trace.value[c] - trace.value[c - 1]) <= kLevelSpread) {
        continue;
      }
      if (c - start >= kLevelRunDots) levels.emplace_back(start, c - 1);
      start = c;
    }
  }
  return levels;
}

// The jumps, and whether they and their level runs hold every dot.
std::vector<GraphJump> JumpsOf(const GraphTrace& trace, const std::vector<Run>& runs,
                               bool* stepped) {
  const std::vector<Run> levels = LevelRunsOf(trace, runs);
  std::vector<GraphJump> jumps;
  int dots = 0;
  for (const Run& run : runs) dots += run.second - run.first + 1;
  int held = 0;
  for (const Run& level : levels) held += level.second - level.first + 1;
  for (std::size_t i = 1; i < levels.size(); ++i) {
    const int before = levels[i - 1].second;
    const int after = levels[i].first;
    if (after - before > 2) continue;
    if (SpokenNumber(trace.value[before]) == SpokenNumber(trace.value[after])) continue;
    jumps.push_back({before, after});
    held += after - before - 1;
  }
  *stepped = !jumps.empty() && held >= dots;
  return jumps;
}

int SignOf(double v) { return v < 0.0 ? -1 : 1; }

// One side of a pole (see GraphPole): from the dot at column dot into its gap, step +1 (right)
// or -1 (left), up to column end, the dot across the gap (whose change of sign may be the pole).
// sign: where the values run, 0 for no pole; poleTwice: twice the pole's column (a half column
// across a change of sign).
struct PoleSide {
  int sign = 0;
  int poleTwice = 0;
};

PoleSide SideOf(const GraphTrace& trace, int dot, int step, int end) {
  double previous = trace.value[dot];
  double firstGrowth = 0.0;
  double lastGrowth = 0.0;
  int steps = 0;
  for (int c = dot + step; c != end + step; c += step) {
    const bool pole = trace.kind[c] == ColumnKind::kNoValue ||
                      SignOf(trace.value[c]) != SignOf(previous);
    if (pole) {
      const bool growing = steps == 1 || (steps > 1 && lastGrowth > firstGrowth + kLevelSpread);
      if (!growing) return {};
      const int twice = trace.kind[c] == ColumnKind::kNoValue ? 2 * c : 2 * c - step;
      return {SignOf(previous), twice};
    }
    const double growth = std::fabs(trace.value[c]) - std::fabs(previous);
    if (growth <= 0.0 || (steps > 0 && growth < lastGrowth - kLevelSpread)) return {};
    if (steps == 0) firstGrowth = growth;
    lastGrowth = growth;
    ++steps;
    previous = trace.value[c];
  }
  return {};
}

double HalfColumnX(int twice, double scaleX) {
  return (twice / 2.0 - kGraphHalfWidth) / (scaleX * kPixelsPerCm);
}

std::vector<GraphPole> PolesOf(const GraphTrace& trace, const std::vector<Run>& runs,
                               double scaleX) {
  std::vector<GraphPole> poles;
  auto add = [&](int twice, int left, int right) {
    poles.push_back({HalfColumnX(twice, scaleX), left, right, twice / 2, twice});
  };
  for (std::size_t i = 1; i < runs.size(); ++i) {
    const int before = runs[i - 1].second;
    const int after = runs[i].first;
    if (after == before + 1) {  // parted by a jump across the axis: a pole between the dots
      add(2 * before + 1, SignOf(trace.value[before]), SignOf(trace.value[after]));
      continue;
    }
    const PoleSide left = SideOf(trace, before, +1, after);
    const PoleSide right = SideOf(trace, after, -1, before);
    if (left.sign != 0 && right.sign != 0 && left.poleTwice == right.poleTwice) {
      add(left.poleTwice, left.sign, right.sign);
      continue;
    }
    if (left.sign != 0) add(left.poleTwice, left.sign, 0);
    if (right.sign != 0) add(right.poleTwice, 0, right.sign);
  }
  return poles;
}

// The run's rise from its first dot to its last: +1, -1, or 0 when they are level.
int NetMove(const GraphTrace& trace, const Run& run) {
  const double rise = trace.value[run.second] - trace.value[run.first];
  if (std::fabs(rise) <= kLevelSpread) return 0;
  return rise > 0.0 ? 1 : -1;
}

// Rising or falling throughout: no jump, and no turn even at the level spread (a dip too small
// to see still makes x^3-0.01*x no rising graph: it crosses the axis three times).
int MonotoneOf(const GraphTrace& trace, const std::vector<Run>& runs, const GraphShape& shape) {
  if (!shape.turns.empty() || !shape.jumps.empty()) return 0;
  std::vector<GraphTurn> fine;
  for (const Run& run : runs) AddTurns(trace, run, kLevelSpread, fine);
  if (!fine.empty()) return 0;
  int move = 0;
  for (const Run& run : runs) {
    const int m = NetMove(trace, run);
    if (m == 0) continue;
    if (move != 0 && m != move) return 0;
    move = m;
  }
  return move;
}

// How much more a dot at x may stray from the line near its holes: a formula that has no value
// at a point of a line divides by a small number beside it ((x^2-1)/(x-1) by x - 1), which
// magnifies the cut by 1/d at a distance d < 1 from the hole (at 1 cm the dot beside the hole
// of (x^2-1)/(x-1) is 0.00053 off the line x+1).
double HoleMagnification(const std::vector<int>& holes, double x, double scaleX) {
  double magnification = 1.0;
  for (int hole : holes) {
    const double d = std::fabs(x - ColumnX(hole, scaleX));
    if (d > 0.0 && d < 1.0) magnification = std::fmax(magnification, 1.0 / d);
  }
  return magnification;
}

// A straight line (see GraphShape::straight): every dot within the cut of its chord; the cut of x
// weighs with the slope, and the holes magnify it beside them.
bool IsStraight(const GraphTrace& trace, const Run& run, const std::vector<int>& holes,
                double scaleX, double* slope) {
  if (run.second - run.first < 2 || NetMove(trace, run) == 0) return false;
  const double x0 = ColumnX(run.first, scaleX);
  const double v0 = trace.value[run.first];
  const double s = (trace.value[run.second] - v0) / (ColumnX(run.second, scaleX) - x0);
  const double base = kLevelSpread * (1.0 + std::fabs(s));
  for (int c = run.first + 1; c < run.second; ++c) {
    if (!IsDot(trace, c)) continue;  // a hole
    const double x = ColumnX(c, scaleX);
    const double tolerance = base * HoleMagnification(holes, x, scaleX);
    if (std::fabs(trace.value[c] - (v0 + s * (x - x0))) > tolerance) {
      return false;
    }
  }
  *slope = std::round(s / kLevelSpread) * kLevelSpread;
  return true;
}

// Whether the runs are parted only by single columns without a value, between dots; the holes.
bool HolesOnly(const GraphTrace& trace, const std::vector<Run>& runs, std::vector<int>* holes) {
  for (std::size_t i = 1; i < runs.size(); ++i) {
    const int hole = runs[i - 1].second + 1;
    if (runs[i].first != hole + 1 || trace.kind[hole] != ColumnKind::kNoValue) return false;
    holes->push_back(hole);
  }
  return true;
}

bool HasValue(const GraphTrace& trace, int c) {
  return c >= 0 && c < kGraphColumns && trace.kind[c] != ColumnKind::kNoValue;
}

// Whether the dots repeat after shift columns: each dot's value lies among the values the paint
// found in the three columns around its partner (the true period falls between two columns; a
// value just off the plot counts), give or take the cut and the curve between the columns.
bool RepeatsAfter(const GraphTrace& trace, const Run& span, int shift) {
  for (int c = span.first; c + shift <= span.second; ++c) {
    for (const int step : {shift, -shift}) {
      const int dot = step > 0 ? c : c + shift;
      const int partner = dot + step;
      // A partner at either end column lacks a neighbour to bracket it: not compared.
      if (!IsDot(trace, dot) || partner < 1 || partner > kGraphColumns - 2) continue;
      double low = 0.0;
      double high = 0.0;
      bool seen = false;
      for (int w = partner - 1; w <= partner + 1; ++w) {
        if (!HasValue(trace, w)) continue;
        low = seen ? std::fmin(low, trace.value[w]) : trace.value[w];
        high = seen ? std::fmax(high, trace.value[w]) : trace.value[w];
        seen = true;
      }
      if (!seen) return false;
      // A crest or trough between the window's columns stands beyond them by up to an eighth of
      // their second difference; half of it is allowed, and the cut.
      double tolerance = kLevelSpread;
      if (HasValue(trace, partner - 1) && HasValue(trace, partner + 1)) {
        tolerance += std::fabs(trace.value[partner - 1] - 2.0 * trace.value[partner] +
                               trace.value[partner + 1]) / 2.0;
      }
      const double v = trace.value[dot];
      if (v < low - tolerance || v > high + tolerance) return false;
    }
  }
  return true;
}

// The features a period is measured on, each list left to right, in columns: where the graph
// goes up through 0 and down through 0 (between two dots, where the line between them meets 0),
// its highs, its lows and its poles.
std::vector<std::vector<double>> FeaturesOf(const GraphTrace& trace, const GraphShape& shape) {
  std::vector<std::vector<double>> features(5);
  for (int c = 1; c < kGraphColumns; ++c) {
    if (!IsDot(trace, c - 1) || !IsDot(trace, c)) continue;
    const double before = trace.value[c - 1];
    const double v = trace.value[c];
    const bool up = before < 0.0 && v >= 0.0;
    if (!up && !(before > 0.0 && v <= 0.0)) continue;
    features[up ? 0 : 1].push_back(c - 1 + before / (before - v));
  }
  for (const GraphTurn& turn : shape.turns) features[turn.high ? 2 : 3].push_back(turn.column);
  for (const GraphPole& pole : shape.poles) {
    features[4].push_back(pole.twice / 2.0);
  }
  return features;
}

// The period in columns, measured on the features that occur most often (at least twice), or 0.
double PeriodOf(const GraphTrace& trace, const std::vector<Run>& runs, const GraphShape& shape) {
  // Seen twice over, a graph that is not level turns twice, or has two poles, at least.
  if (shape.turns.size() < 2 && shape.poles.size() < 2) return 0.0;
  const std::vector<std::vector<double>> features = FeaturesOf(trace, shape);
  const std::vector<double>* most = nullptr;
  for (const auto& list : features) {
    if (list.size() >= 2 && (most == nullptr || list.size() > most->size())) most = &list;
  }
  if (most == nullptr) return 0.0;
  // Crossings lie between columns where the line between two dots meets 0, so they measure the
  // period finer than turns and poles, which stand on columns: taken if they are nearly as many.
  for (int crossing = 0; crossing < 2; ++crossing) {
    const auto& list = features[crossing];
    if (list.size() >= 2 && list.size() + 1 >= most->size()) most = &list;
  }
  const double spacing = (most->back() - most->front()) / static_cast<double>(most->size() - 1);
  const Run span{runs.front().first, runs.back().second};
  if (span.second - span.first < 2.0 * spacing) return 0.0;  // not seen twice over
  return RepeatsAfter(trace, span, static_cast<int>(std::lround(spacing))) ? spacing : 0.0;
}

}  // namespace

GraphShape ShapeOf(const GraphTrace& trace, double scaleX, double scaleY) {
  GraphShape shape;
  const std::vector<Run> runs = RunsOf(trace);
  if (runs.empty()) return shape;
  const double rise = std::fmax(kLevelSpread, 0.5 / (scaleY * kPixelsPerCm));
  for (const Run& run : runs) AddTurns(trace, run, rise, shape.turns);
  shape.jumps = JumpsOf(trace, runs, &shape.stepped);
  shape.poles = PolesOf(trace, runs, scaleX);
  shape.monotone = MonotoneOf(trace, runs, shape);
  shape.straight = shape.monotone != 0 && HolesOnly(trace, runs, &shape.holes) &&
                   IsStraight(trace, {runs.front().first, runs.back().second}, shape.holes,
                              scaleX, &shape.slope);
  if (!shape.straight) shape.holes.clear();
  const double period = PeriodOf(trace, runs, shape);
  shape.period = period / (scaleX * kPixelsPerCm);
  return shape;
}

std::vector<int> MeetingsOf(const GraphTrace& a, const GraphTrace& b) {
  GraphTrace difference;
  for (int c = 0; c < kGraphColumns; ++c) {
    const bool both = IsDot(a, c) && IsDot(b, c);
    difference.kind[c] = both ? ColumnKind::kDot : ColumnKind::kNoValue;
    difference.value[c] = both ? a.value[c] - b.value[c] : 0.0;
  }
  GraphPlaces places = PlacesOf(difference);
  std::vector<int> met = places.crossings;
  met.insert(met.end(), places.touches.begin(), places.touches.end());
  std::sort(met.begin(), met.end());
  return met;
}
