// The rule where a graph meets the x axis (GraphPlaces), on short rows of columns written by
// hand (NaN: no value).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plot/graph_trace.h"

namespace {

struct Met {
  std::vector<int> crossings;
  std::vector<int> touches;
  int stretches;
  std::vector<int> meetings;
};

Met MeetingsOf(const std::vector<double>& values) {
  GraphTrace trace{};
  for (int c = 0; c < kGraphColumns; ++c) trace.kind[c] = ColumnKind::kNoValue;
  for (std::size_t c = 0; c < values.size(); ++c) {
    trace.kind[c] = std::isnan(values[c]) ? ColumnKind::kNoValue : ColumnKind::kDot;
    trace.value[c] = values[c];
  }
  const GraphPlaces p = PlacesOf(trace);
  return {p.crossings, p.touches, static_cast<int>(p.onAxis.size()), p.meetings};
}

TEST(AxisMeeting, CrossesTouchesOrLiesOnTheAxis) {
  struct Case {
    const char* name;
    std::vector<double> values;
    Met met;
  };
  const double gap = NAN;
  const std::vector<double> flat(20, 0.0);
  std::vector<double> longZeros{1.0};
  longZeros.insert(longZeros.end(), flat.begin(), flat.end());
  longZeros.push_back(1.0);
  const Case cases[] = {
      {"a sign change: the dot nearer 0", {2.0, 1.0, -0.5, -2.0}, {{2}, {}, 0, {2}}},
      {"a tie: the right dot", {1.0, -1.0}, {{1}, {}, 0, {1}}},
      {"zeros between two sides: a crossing at the middle", {-1, 0, 0, 0, 1}, {{2}, {}, 0, {2}}},
      {"zeros on one side: a touch", {1.0, 0.0, 0.0, 0.0, 1.0}, {{}, {1 + 1}, 0, {2}}},
      {"within the level spread of 0 is on the axis", {1.0, 0.00005, 1.0}, {{}, {1}, 0, {1}}},
      {"zeros that start the graph meet nothing", {0.0, 0.0, 1.0, -1.0}, {{3}, {}, 0, {3}}},
      {"four zeros at an end lie on the axis", {1.0, 0.0, 0.0, 0.0, 0.0}, {{}, {}, 1, {1}}},
      {"a long run of zeros inside lies on it", longZeros, {{}, {}, 1, {1}}},
      {"nothing across a gap", {1.0, gap, -1.0}, {{}, {}, 0, {}}},
      // tg(x) at pi/2 at 0.25 cm, both dots beside the pole in sight: it rises on both sides.
      {"nothing across a jump through a pole", {3.0, 4.99, 14.1, -18.43, -5.52, -3.4},
       {{}, {}, 0, {}}},
      // sin(1/x) at 1 cm, from x -0.1875: a coarse oscillation, whose dots cross.
      {"an oscillation crosses", {0.81, -0.12, -0.99, 0.95, 0.29, -0.55},
       {{1, 3, 4}, {}, 0, {1, 3, 4}}},
      {"a steep crossing is one", {-9.0, -4.0, 1.0, 6.0}, {{2}, {}, 0, {2}}},
      {"down and back up in one column: crosses twice", {1.0, -0.1, 1.0}, {{1, 1}, {}, 0, {1, 1}}},
      // |sinx| at pi: the line from 0.0459 through 0.0146 reaches 0 before 0.0166.
      {"a corner that reaches 0 between columns", {0.0459, 0.0146, 0.0166}, {{}, {1}, 0, {1}}},
      // x^2+0.01: the dots' slope beside the lowest cannot reach 0.
      {"a smooth low above the axis", {0.01098, 0.01, 0.01098}, {{}, {}, 0, {}}},
      {"no dots", {gap, gap}, {{}, {}, 0, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Met met = MeetingsOf(c.values);
    EXPECT_EQ(met.crossings, c.met.crossings);
    EXPECT_EQ(met.touches, c.met.touches);
    EXPECT_EQ(met.stretches, c.met.stretches);
    EXPECT_EQ(met.meetings, c.met.meetings);
  }
}

}  // namespace
