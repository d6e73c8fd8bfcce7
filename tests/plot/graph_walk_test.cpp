// The keyboard's walk over the paint's traces: the column moves, the places it stops at, and the
// pixel it stands on, for graphs whose places are known by hand.
#include <vector>

#include "plot/graph_trace.h"
#include "plot/graph_walk.h"
#include "plot_fixture.h"

namespace {

struct ColumnCase {
  int from;
  WalkMove move;
  int to;
};

// Moves that need no graph: one column, a tenth of the width (46), both ends, and never beyond.
const ColumnCase kColumnCases[] = {
    {232, WalkMove::kLeft, 231},     {232, WalkMove::kRight, 233},
    {0, WalkMove::kLeft, 0},         {463, WalkMove::kRight, 463},
    {232, WalkMove::kPageLeft, 186}, {232, WalkMove::kPageRight, 278},
    {20, WalkMove::kPageLeft, 0},    {450, WalkMove::kPageRight, 463},
    {100, WalkMove::kFirst, 0},      {100, WalkMove::kLast, 463},
    {100, WalkMove::kNextPlace, 100}, {100, WalkMove::kPreviousPlace, 100},  // no graph
};

TEST(GraphWalk, ColumnMoves) {
  for (const ColumnCase& c : kColumnCases) {
    SCOPED_TRACE(testing::Message() << c.from << " move " << static_cast<int>(c.move));
    EXPECT_EQ(MoveAlong(nullptr, c.from, c.move), c.to);
  }
}

// The stops of one graph painted at both scales 1 cm on the designed client: column 232 is
// x = 0, and a column is 1/32 of a unit.
struct StopsCase {
  const char* name;
  const char* formula;
  std::vector<int> stops;
};

const StopsCase kStopsCases[] = {
    // Seen from x -2.15625 to 2.15625 (4.649 is the last value inside the band); lowest and
    // touching the axis at 0 (its ends leave the plot: no highest).
    {"parabola", "x^2", {163, 232, 301}},
    // Both ends, and the ends of each stretch of the gap from x -0.1875 to 0.1875: below the
    // plot to x -0.03125, no value at 0, above the plot from x 0.03125; no crossing across the
    // gap, and no lowest or highest beside it (the graph goes on beyond the plot there).
    {"gap", "1/x", {0, 226, 231, 232, 233, 238, 463}},
    // Two troughs that sound alike (-0.99), at x -1.5625 and 4.71875, two crests at -4.71875
    // and 1.5625, and the five places where it meets the axis, between the two ends.
    {"tied_troughs", "sinx", {0, 31, 81, 131, 182, 232, 282, 333, 383, 433, 463}},
    {"no_dot", "x^2+5", {}},
};

class GraphStopsTest : public PlotFixture, public testing::WithParamInterface<StopsCase> {
 protected:
  void TearDown() override { ForgetTraces(); }
};

TEST_P(GraphStopsTest, PlaceMovesVisitTheDescribedPlaces) {
  const StopsCase& c = GetParam();
  Store({c.formula});
  Paint();
  ASSERT_EQ(TracedGraphCount(), 1);
  const GraphTrace& trace = TraceOf(0);
  EXPECT_EQ(StopsOf(trace), c.stops);
  // From the first column rightward the place moves visit every stop in turn, then stay; and
  // back again from the last column.
  std::vector<int> right;
  for (int column = 0, next; (next = MoveAlong(&trace, column, WalkMove::kNextPlace)) != column;
       column = next) {
    right.push_back(next);
  }
  std::vector<int> left;
  for (int column = 463, next;
       (next = MoveAlong(&trace, column, WalkMove::kPreviousPlace)) != column; column = next) {
    left.insert(left.begin(), next);
  }
  std::vector<int> expectedRight, expectedLeft;
  for (int stop : c.stops) {
    if (stop > 0) expectedRight.push_back(stop);
    if (stop < 463) expectedLeft.push_back(stop);
  }
  EXPECT_EQ(right, expectedRight);
  EXPECT_EQ(left, expectedLeft);
}

INSTANTIATE_TEST_SUITE_P(Graphs, GraphStopsTest, testing::ValuesIn(kStopsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The crosshair stands on the graph's own dot in every column that has one, and on the x axis
// (row 209) in every other, at both y scales of the painter's rounding.
TEST_F(PlotFixture, WalkStandsOnTheDotsThePaintDrew) {
  for (double sy : {1.0, 0.25}) {
    SCOPED_TRACE(sy);
    Store({"1/x", "x^2"});
    SetScales(1.0, "1 cm", sy, sy == 1.0 ? "1 cm" : "0.25");
    Paint();
    const GraphTrace& trace = TraceOf(0);
    int dots = 0;
    for (int column = 0; column < kGraphColumns; ++column) {
      const CPoint aim = WalkAimPoint(&trace, column, TracedScaleY(), kDesignedClient);
      EXPECT_EQ(aim.x, 30 + column);
      if (trace.kind[column] == ColumnKind::kDot) {
        ++dots;
        EXPECT_EQ(dc_.GetPixel(aim.x, aim.y), RGB(0, 0, 0)) << column;
        // Above the axis right of 0, below it left of 0: 1/x's dot, not the parabola's.
        EXPECT_EQ(aim.y < 209, column > 232) << column;
      } else {
        EXPECT_EQ(aim.y, 209) << column;
      }
    }
    EXPECT_GT(dots, 400);
    EXPECT_EQ(WalkAimPoint(nullptr, 300, 1.0, kDesignedClient), (CPoint{330, 209}));
  }
  ForgetTraces();
}

}  // namespace
