// The shape of one traced graph as the paint's dots show it, for the plot's description and the
// keyboard's place moves: where it turns, whether it is a straight line, whether it repeats, where
// it jumps between levels, what it does at its gaps, and where two graphs meet. Plain logic over
// the values the paint kept; nothing is evaluated again and nothing is read from the formula.
#pragma once

#include <vector>

#include "plot/graph_trace.h"

// The cut of the values and the level spread (kValueCut, kLevelSpread) are those of
// plot/graph_trace.h, where the x axis's rule stands too.

// A turning point: a dot higher (lower) than every dot of its run since the last turn, after
// which the graph falls (rises) by more than the turn's rise before it comes back above (below)
// it: kLevelSpread, or half a pixel row (1 / (64 * scaleY)) where that is more. A formula that
// multiplies a value cut to five decimals magnifies the cut (x^2*e^(-x) at x 12 steps by
// 0.0013, x*sin(1/x) at x 14 by 0.00014): such noise stays within a row, where the eye sees a
// smooth line, and does not turn.
// A corner (|x| at 0) turns as well as a smooth crest; a level stretch between two rises does
// not turn; a gap ends the search (the dots on either side are apart).
struct GraphTurn {
  int column;
  bool high;  // a high (the graph rises to it and falls after), else a low
};

// A jump: a run of level dots, at most two column steps, and another run of level dots, each run
// at least kLevelRunDots long and the two heard as different numbers. Between them may stand one
// dot or none. A steep but smooth graph has no level runs beside its steep part, so it never
// jumps.
struct GraphJump {
  int before;  // the last dot of the level before and the first dot of the level after
  int after;
};

// Where the graph runs off the plot toward infinity at a gap: from the dot beside the gap, its
// values beyond the plot grow in size, no step smaller than the one before (give or take
// kLevelSpread) and, over two steps or more, the last larger than the first, up to a column
// without a value or a change of sign (the pole). This tells a pole from a hump that leaves the
// plot and comes back (its values shrink again) and from a steep straight line (its steps stay
// alike). Where the dots jump across the axis between two neighbouring columns through a pole
// (JumpsAcrossAxis, plot/graph_trace.h), the pole stands halfway between them, seen from both
// sides.
struct GraphPole {
  double x;  // where it is: the column without a value, or halfway across the change of sign
  int left;  // +1 toward plus infinity as x nears it from the left, -1 minus, 0 not seen
  int right;  // +1 from plus infinity on the right, -1 from minus infinity, 0 not seen
  int column;  // the column nearest the pole
  int twice;   // twice its column
};

struct GraphShape {
  std::vector<GraphTurn> turns;  // left to right
  std::vector<GraphJump> jumps;
  std::vector<GraphPole> poles;
  // The graph has jumps, and every dot stands on a level run (kLevelRunDots or more) or between
  // the two ends of a jump: it is level pieces and the jumps between them.
  bool stepped = false;
  // The whole graph rises (+1) or falls (-1) where it has dots, with no jump and no turn even
  // at the level spread; 0 otherwise.
  int monotone = 0;
  // One run of dots, or runs parted by single columns without a value (holes), not level, every
  // dot within the cut of the line through the first and the last dot (the cut of x weighed
  // with the slope); slope in y units per x unit, to five decimals. (x^2-1)/(x-1) is the line
  // x+1 with a hole at x 1; a hole beside a value off the plot is no hole (1/x has none).
  bool straight = false;
  double slope = 0.0;
  std::vector<int> holes;
  // The visible graph repeats every period x units; 0 when it is not seen to. Measured on the
  // features it has most of (at least two of one kind: crossings of 0 upward, downward, highs,
  // lows, poles), when its dots span two periods at least and each dot's value lies among the
  // values around its partner one period on.
  double period = 0.0;
};

// The shape of trace drawn at scaleX by scaleY.
GraphShape ShapeOf(const GraphTrace& trace, double scaleX, double scaleY);

// The columns where graphs a and b meet: where both have dots, the same rule as a graph's
// meeting with the x axis (PlacesOf: its crossings and touches) applied to their difference.
// Dots on the same pixel do not meet unless their values do (x^2 and x^2+0.001 never meet).
std::vector<int> MeetingsOf(const GraphTrace& a, const GraphTrace& b);
