// The shape of a graph from the paint's dots: no shape is named that the dots do not show. Each
// case is painted at both scales 1 cm on the designed client (column 232 is x = 0, a column is
// 1/32 of a unit, dots for values from -5.28 to 4.65).
#include <cmath>
#include <vector>

#include "plot/graph_shape.h"
#include "plot/graph_trace.h"
#include "plot_fixture.h"

namespace {

struct ShapeFactsCase {
  const char* name;
  const char* formula;
  std::vector<int> turns;  // columns, highs and lows alike
  int jumps;
  int poles;
  bool straight;
  double period;  // 0: not seen to repeat
};

const ShapeFactsCase kCases[] = {
    // A corner is a turn; a smooth bowl is no straight line.
    {"corner", "|x|", {232}, 0, 0, false, 0.0},
    {"bowl", "x^2", {232}, 0, 0, false, 0.0},
    {"line", "x/4", {}, 0, 0, true, 0.0},
    // The cut's noise (values from 0.99995 to 1 as the steps fall) is level: no turn, no jump.
    {"cut_noise", "sin(x)^2+cos(x)^2", {}, 0, 0, false, 0.0},
    // Each period lies 0.63 higher: it turns four times and does not repeat.
    {"drifting_wave", "sin(x)+x/10", {84, 179, 285, 380}, 0, 0, false, 0.0},
    {"wave", "sinx", {81, 182, 282, 383}, 0, 0, false, 6.2832},
    // Leaves the plot at each crest (5 > 4.65) and comes back: gaps, but no pole; its troughs
    // (-5 > -5.28) are dots and turn.
    {"tall_wave", "5*sin(x)", {182, 383}, 0, 0, false, 6.2832},
    // A pole at each of its four gaps, a sign change across each; repeats every pi.
    {"tangent", "tg(x)", {}, 0, 4, false, 3.1416},
    {"steps", "sgnx", {}, 1, 0, false, 0.0},
};

class GraphShapeTest : public PlotFixture, public testing::WithParamInterface<ShapeFactsCase> {
 protected:
  void TearDown() override { ForgetTraces(); }
};

TEST_P(GraphShapeTest, NamesOnlyWhatTheDotsShow) {
  const ShapeFactsCase& c = GetParam();
  Store({c.formula});
  SetScales(1.0, "1 cm", 1.0, "1 cm");
  Paint();
  const GraphShape shape = ShapeOf(TraceOf(0), 1.0, 1.0);
  std::vector<int> turns;
  for (const GraphTurn& turn : shape.turns) turns.push_back(turn.column);
  EXPECT_EQ(turns, c.turns);
  EXPECT_EQ(static_cast<int>(shape.jumps.size()), c.jumps);
  EXPECT_EQ(static_cast<int>(shape.poles.size()), c.poles);
  EXPECT_EQ(shape.straight, c.straight);
  EXPECT_NEAR(shape.period, c.period, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GraphShapeTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each pole of tg(x) is seen from both sides: toward plus infinity from the left, from minus
// infinity on the right, halfway across the change of sign (pi/2 lies between columns 282 and
// 283: x 1.5625 and 1.59375).
TEST_F(PlotFixture, TangentPolesFromBothSides) {
  Store({"tg(x)"});
  SetScales(1.0, "1 cm", 1.0, "1 cm");
  Paint();
  const GraphShape shape = ShapeOf(TraceOf(0), 1.0, 1.0);
  ASSERT_EQ(shape.poles.size(), 4u);
  for (const GraphPole& pole : shape.poles) {
    EXPECT_EQ(pole.left, +1);
    EXPECT_EQ(pole.right, -1);
    EXPECT_NEAR(std::fabs(std::fmod(pole.x, 3.14159)), 1.5708, 1.0 / 64 + 0.001);
  }
  EXPECT_DOUBLE_EQ(shape.poles[2].x, 282.5 / 32 - 232.0 / 32);
  ForgetTraces();
}

// Graphs meet where their values do, not where their dots share a pixel.
TEST_F(PlotFixture, GraphsMeetWhereTheirValuesDo) {
  Store({"x^2", "x+2", "x^2+0.001"});
  SetScales(1.0, "1 cm", 1.0, "1 cm");
  Paint();
  EXPECT_EQ(MeetingsOf(TraceOf(0), TraceOf(1)), (std::vector<int>{200, 296}));  // x -1 and 2
  EXPECT_TRUE(MeetingsOf(TraceOf(0), TraceOf(2)).empty());
  ForgetTraces();
}

}  // namespace
