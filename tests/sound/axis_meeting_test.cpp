// The one rule where a graph meets the x axis, on short rows of columns (NaN: not a dot).
#include "sound/axis_meeting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Keeps the columns in the order they are reported and drops no repeats, so a column reported
// twice appears twice in the result.
std::vector<int> Meetings(const std::vector<double>& values) {
  std::vector<int> met;
  // A gap is found with isnan because NaN compares unequal even to itself.
  ForEachAxisMeeting(
      static_cast<int>(values.size()), [&](int c) { return !std::isnan(values[c]); },
      [&](int c) { return values[c]; }, [&](int c) { met.push_back(c); });
  return met;
}

TEST(AxisMeeting, WhereTheGraphMeetsTheXAxis) {
  struct Case {
    const char* name;
    std::vector<double> values;
    std::vector<int> met;
  };
  const double gap = NAN;
  // Columns count from 0. In 1.0, -0.1, 1.0 the sign changes twice, and -0.1 is the nearer to 0
  // both times, so column 1 is expected twice.
  const Case cases[] = {
      {"a sign change: the dot nearer 0", {2.0, 1.0, -0.5, -2.0}, {2}},
      {"the other way round", {2.0, 0.5, -1.0}, {1}},
      {"a tie: the right dot", {1.0, -1.0}, {1}},
      {"a run of zeros: its first dot", {1.0, 0.0, 0.0, 0.0, 1.0}, {1}},
      {"zeros that start the graph lie on the axis", {0.0, 0.0, 1.0, -1.0}, {3}},
      {"zeros after a gap lie on it too", {1.0, gap, 0.0, 2.0}, {}},
      {"no crossing across a gap", {1.0, gap, -1.0}, {}},
      {"arriving at 0 meets the axis, leaving it does not", {-1.0, 0.0, 1.0}, {1}},
      {"no dots", {gap, gap}, {}},
      {"one column down and back up: twice at its dot", {1.0, -0.1, 1.0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole vectors checks order and count too: 1 reported once would fail against 1, 1.
    EXPECT_EQ(Meetings(c.values), c.met);
  }
}

}  // namespace
