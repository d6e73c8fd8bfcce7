// Where a graph meets the x axis: the one rule that the plot's description, the keyboard's walk
// and the sound all follow. It stands in the sound's layer, the lowest that both the sound and the
// plot reach.
#pragma once

#include <cmath>

// Calls meet(c) for each column c (of 0 .. count - 1, left to right) where the graph meets the x
// axis; isDot(c) tells whether column c is a dot (a value in the plot band), value(c) a dot's
// value. A column that is not a dot parts the dots on either side of it. The graph meets the axis
//  - at a dot whose value is 0 right after a dot whose value is not: a run of zeros meets it
//    once, where it comes from above or below; a run that starts the graph, or starts after a
//    gap, lies on the axis and does not meet it;
//  - between two neighbouring dots of opposite signs, at the one nearer 0 (the right one on a
//    tie).
template <typename IsDot, typename Value, typename Meet>
void ForEachAxisMeeting(int count, IsDot isDot, Value value, Meet meet) {
  int previousDot = -1;  // the last dot, while no other column came after it
  for (int c = 0; c < count; ++c) {
    if (!isDot(c)) {
      previousDot = -1;
      continue;
    }
    const int before = previousDot;
    previousDot = c;
    if (before < 0) continue;
    const double was = value(before);
    const double is = value(c);
    if (is == 0.0) {
      if (was != 0.0) meet(c);
    } else if (was != 0.0 && (is < 0.0) != (was < 0.0)) {
      meet(std::fabs(was) < std::fabs(is) ? before : c);
    }
  }
}
