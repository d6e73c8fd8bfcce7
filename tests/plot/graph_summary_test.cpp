// The facts of a graph's summary, from the paint's dots, on formulas and scales worked out by
// hand: where it crosses and touches the x axis, lies on it, is symmetric, levels off, is a
// straight line with holes, lies beyond the plot or has no value, and which dots are its real
// lowest and highest. Each fact is written as a short line of its own, so that a case reads as
// what the graph is.
#include <cmath>
#include <string>
#include <vector>

#include "plot/graph_summary.h"
#include "plot/graph_trace.h"
#include "plot_fixture.h"

namespace {

std::string Xs(const std::vector<int>& columns, double scaleX) {
  std::string xs;
  for (int c : columns) xs += (xs.empty() ? "" : ",") + SpokenNumber(ColumnX(c, scaleX));
  return xs;
}

// "cross:-1,0,1 touch:0 on:3.4..7.21 sym:y left:-1 right:1 line:1 holes:1 above:-0.43..0.43
// low:0 high:..." with only the facts there are.
std::string FactsLine(const GraphSummary& s, double scaleX) {
  std::string line;
  auto add = [&line](const std::string& part) { line += (line.empty() ? "" : " ") + part; };
  auto x = [scaleX](int c) { return SpokenNumber(ColumnX(c, scaleX)); };
  if (!s.visible) add(s.offPlotSide > 0 ? "all-above" : s.offPlotSide < 0 ? "all-below" : "none");
  if (s.level) add("level:" + SpokenNumber(s.levelValue));
  if (!s.places.crossings.empty()) add("cross:" + Xs(s.places.crossings, scaleX));
  if (!s.places.touches.empty()) add("touch:" + Xs(s.places.touches, scaleX));
  for (const AxisStretch& on : s.places.onAxis) add("on:" + x(on.first) + ".." + x(on.last));
  if (s.symmetry == Symmetry::kAboutYAxis) add("sym:y");
  if (s.symmetry == Symmetry::kAboutOrigin) add("sym:o");
  if (s.left.seen) add("left:" + SpokenNumber(s.left.value));
  if (s.right.seen) add("right:" + SpokenNumber(s.right.value));
  if (s.shape.straight) add("line:" + SpokenNumber(s.shape.slope));
  if (!s.shape.holes.empty()) add("holes:" + Xs(s.shape.holes, scaleX));
  for (const BeyondStretch& b : s.beyond) {
    const char* kind = b.kind == BeyondKind::kAbove   ? "above:"
                       : b.kind == BeyondKind::kBelow ? "below:"
                                                      : "novalue:";
    add(kind + x(b.first) + ".." + x(b.last));
  }
  if (!s.places.lowest.empty()) add("low:" + Xs(s.places.lowest, scaleX));
  if (!s.places.highest.empty()) add("high:" + Xs(s.places.highest, scaleX));
  return line;
}

struct FactsCase {
  const char* formula;
  double scaleX;
  double scaleY;
  const char* facts;
};

// At 1 cm by 1 cm the plot shows x from -7.25 to 7.21 and dots for y from -5.28 to 4.65; at
// 2 cm by 0.5 cm half the x range and twice the y range.
const FactsCase kCases[] = {
    // A parabola touches at its vertex; its ends leave the plot: no highest.
    {"x^2", 1, 1, "touch:0 sym:y low:0"},
    // Cut to 0 from x -0.09 to 0.09: it touches, and turns, at the middle of its flat bottom.
    {"x^4", 1, 1, "touch:0 sym:y low:0"},
    // (x-1)^2 is no mirror of itself about the y axis: 4 at -1, 0 at 1.
    {"(x-1)^2", 1, 1, "touch:1 low:1"},
    // Touches at its crest 0 and crosses at -1.41 and 1.41 (the dots nearer 0: x -1.40625).
    {"x^4-2*x^2", 1, 1, "cross:-1.4,1.4 touch:0 sym:y low:-1,1"},
    // Touches at every multiple of pi: its corner dots there (0.0146 at x -3.15625) are nearer
    // 0 than the line through their neighbours reaches.
    {"|sinx|", 1, 1,
     "touch:-6.28,-3.15,0,3.15,6.28 sym:y low:-6.28,0,6.28 high:-4.71,-1.56,1.56,4.71"},
    // Within the level spread of 0 beyond |x| 3.03 (cut to 0 beyond 3.4): it lies on the axis
    // at both ends, and levels off there, and never crosses.
    {"e^(-x^2)", 1, 1, "on:-7.25..-3.03 on:3.03..7.21 sym:y left:0 right:0 high:0"},
    // Above the plot around its pole at 0, which has no value (joined to the stretch).
    {"1/x^2", 1, 1, "sym:y above:-0.43..0.43"},
    {"1/x", 1, 1, "sym:o below:-0.18..-0.03 novalue:0..0 above:0.03..0.18"},
    {"th(x)", 1, 1, "cross:0 sym:o left:-1 right:1"},
    // Still climbing at 7.21 (0.004 a column): no level; its lowest is where it leaves.
    {"ln(x)", 1, 1, "cross:1"},
    {"x/4", 1, 1, "cross:0 line:0.25"},
    {"x/4", 7, 4, "cross:0 line:0.25"},
    // The line x+1 without its point at x 1.
    {"(x^2-1)/(x-1)", 1, 1, "cross:-1 line:1 holes:1 novalue:1..1"},
    {"x^3+x^2", 1, 1, "cross:-1 touch:0"},
    {"x^3-x", 1, 1, "cross:-1,0,1 sym:o"},
    {"sinx", 1, 1, "cross:-6.28,-3.15,0,3.15,6.28 sym:o low:-1.56,4.71 high:-4.71,1.56"},
    {"sinx", 2, 0.5, "cross:-3.14,0,3.14 sym:o low:-1.57 high:1.57"},
    {"cosx", 1, 1, "cross:-4.71,-1.56,1.56,4.71 sym:y low:-3.15,3.15 high:0"},
    {"sgnx", 1, 1, "cross:0 sym:o"},
    {"3-x/2", 1, 1, "cross:6 line:-0.5"},
    // Cut to 0 on eleven columns round 0: crosses at the middle one.
    {"x^5", 1, 1, "cross:0 sym:o"},
    // A flat bottom on the axis between -1 and 1 (not a touch), lowest at its middle.
    {"|x-1|+|x+1|-2", 1, 1, "on:-1..1 sym:y low:0"},
    // Near the axis but not reaching it: its lowest dot 0.01 is no corner.
    {"x^2+0.01", 1, 1, "sym:y low:0"},
    // Its cut noise (0.99995 to 1) is level: no symmetry, lowest or highest is said of it.
    {"sin(x)^2+cos(x)^2", 1, 1, "level:1"},
    {"x^2+5", 1, 1, "all-above"},
    {"x^2+5", 2, 0.5, "sym:y low:0"},
};

class GraphSummaryFactsTest : public PlotFixture, public testing::WithParamInterface<FactsCase> {
 protected:
  void TearDown() override { ForgetTraces(); }
};

TEST_P(GraphSummaryFactsTest, SaysOnlyWhatTheDotsShow) {
  const FactsCase& c = GetParam();
  Store({c.formula});
  SetScales(c.scaleX, "", c.scaleY, "");
  Paint();
  ASSERT_EQ(TracedGraphCount(), 1);
  EXPECT_EQ(FactsLine(SummaryOf(TraceOf(0), c.scaleX, c.scaleY), c.scaleX), c.facts);
}

INSTANTIATE_TEST_SUITE_P(Graphs, GraphSummaryFactsTest, testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.formula; *p != '\0'; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name + "_" + std::to_string(info.index);
                         });

// At 0.25 cm by 0.25 cm both dots beside a pole of tg(x) may be in sight (14.1 at x 1.5, -18.43
// at 1.625): the jump between them crosses nothing, and is a pole, not a high and a low.
TEST_F(PlotFixture, AJumpThroughAPoleIsNoCrossing) {
  Store({"tgx"});
  SetScales(0.25, "", 0.25, "");
  Paint();
  const GraphSummary s = SummaryOf(TraceOf(0), 0.25, 0.25);
  EXPECT_EQ(s.places.crossings.size(), 19u);  // -9 pi to 9 pi
  for (int c : s.places.crossings) {
    const double x = ColumnX(c, 0.25);
    EXPECT_NEAR(x, 3.14159 * std::round(x / 3.14159), 0.07) << x;
  }
  EXPECT_TRUE(s.places.lowest.empty());
  EXPECT_TRUE(s.places.highest.empty());
  EXPECT_TRUE(s.shape.turns.empty());
  ASSERT_EQ(s.shape.poles.size(), 18u);
  EXPECT_NEAR(s.shape.poles[9].x, 1.5708, 0.07);
  EXPECT_EQ(s.shape.poles[9].left, +1);
  EXPECT_EQ(s.shape.poles[9].right, -1);
  ForgetTraces();
}

}  // namespace
