#include "app/plot_description.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "formulas/formula_list.h"
#include "app/walk_words.h"
#include "plot/graph_trace.h"
#include "plot/graph_walk.h"
#include "plot/plot_painter.h"
#include "tests/support/memory_dc.h"

namespace {

struct DescriptionCase {
  const char* name;
  std::vector<const char*> formulas;  // slots 0, 1, ... as "OK" stored them
  int plotEnabled;
  double scaleX;
  const char* scaleTextX;
  double scaleY;
  const char* scaleTextY;
  const char* expected;
};

const DescriptionCase kCases[] = {
    // Nothing drawn at start: the scales 1.0 with empty texts.
    {"start", {}, 0, 1.0, "", 1.0, "", "Mashtab X 1 cm, Mashtab Y 1 cm"},
    // After "Reset" the slots still hold their texts, which are not said.
    {"reset", {"x^2", "sinx"}, 0, 2.0, "2 cm", 3.0, "3 cm",
     "Mashtab X 2 cm, Mashtab Y 3 cm"},
    {"one", {"x^2"}, 1, 1.0, "1 cm", 1.0, "1 cm",
     "F(x)=x^2. Mashtab X 1 cm, Mashtab Y 1 cm"},
    // Three in list order, as the box shows them; scales stored as 0 said as resolved.
    {"three", {"x^2", "sinx", "log(2,x)"}, 1, 0.0, "0.25", 0.0, "0.5 ",
     "F(x)=x^2; F(x)=sinx; F(x)=log(2,x). Mashtab X 0.25 cm, Mashtab Y 0.5 cm"},
    {"empty", {"", "x"}, 1, 7.0, "7 cm", 4.0, "4 cm",
     "F(x)=; F(x)=x. Mashtab X 7 cm, Mashtab Y 4 cm"},
    // Four: the count first, then the bare formulas (an empty one keeps its prompt).
    {"four", {"x^2", "", "1/x", "|x|"}, 1, 1.0, "1 cm", 1.0, "1 cm",
     "4 F(x): x^2; F(x)=; 1/x; |x|. Mashtab X 1 cm, Mashtab Y 1 cm"},
};

std::ostream& operator<<(std::ostream& out, const DescriptionCase& c) { return out << c.name; }

class PlotDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {
 protected:
  void SetUp() override {
    ResetFormulaListState();
    ForgetTraces();  // no paint: the formulas are said without what they look like
  }
  void TearDown() override { ResetFormulaListState(); }
};

TEST_P(PlotDescriptionTest, SaysTheFormulasDrawnAndTheScales) {
  const DescriptionCase& c = GetParam();
  for (std::size_t i = 0; i < c.formulas.size(); ++i) std::strcpy(g_formulas[i], c.formulas[i]);
  g_lastFormula = static_cast<int>(c.formulas.size()) - 1;
  g_plotEnabled = c.plotEnabled;
  g_scaleX = c.scaleX;
  g_scaleY = c.scaleY;
  std::strcpy(g_scaleTextX, c.scaleTextX);
  std::strcpy(g_scaleTextY, c.scaleTextY);
  EXPECT_EQ(DescribePlot(), c.expected);
  EXPECT_EQ(g_scaleX, c.scaleX) << "describing must not change a scale";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotDescriptionTest, ::testing::ValuesIn(kCases));

// A full list says all hundred slots, the count first; the longest possible formulas fit.
TEST(PlotDescription, FullListOfLongestFormulas) {
  ResetFormulaListState();
  ForgetTraces();
  const std::string longest(94, '1');
  for (auto& slot : g_formulas) std::strcpy(slot, longest.c_str());
  g_lastFormula = kFormulaSlots - 1;
  g_plotEnabled = 1;
  const std::string said = DescribePlot();
  EXPECT_EQ(said.rfind("100 F(x): " + longest + "; ", 0), 0u);
  EXPECT_EQ(said.size(), std::string("100 F(x): ").size() + 100 * 94 + 99 * 2 +
                             std::string(". Mashtab X 1 cm, Mashtab Y 1 cm").size());
  ResetFormulaListState();
}

// What each graph looks like, as the latest paint drew it on the designed client (525 x 419,
// origin (262, 209)): dots in rows 61 to 378, so at 1 cm per unit values from -5.28 to 4.65 are
// seen, at x = column / 32 from -7.25 to 7.21.
struct GraphCase {
  const char* name;
  const char* formula;
  double scaleX;
  const char* scaleTextX;
  const char* expected;  // what is said of the graph, between the formula and the scales
};

const GraphCase kGraphCases[] = {
    // Leaves the band at both ends; the readout's truncation (4.625 is "4.62").
    {"rising_line", "x", 1.0, "1 cm",
     ": from x -5.28 to 4.62, a straight line rising 1 for each unit, lowest -5.28 at x -5.28, "
     "highest 4.62 at x 4.62, crosses the x axis at 0"},
    // Its two ends are equally high; touching the axis counts as meeting it.
    {"parabola", "x^2", 1.0, "1 cm",
     ": from x -2.15 to 2.15, falls to a low of 0 at x 0, the lowest, then rises, highest 4.64 at "
     "both ends, crosses the x axis at 0"},
    // No value at 0 and too high near it: one gap, and no sign change across it is a crossing.
    {"gap", "1/x", 1.0, "1 cm",
     ": from x -7.25 to 7.21, falls toward minus infinity as x nears 0 from the left, comes from "
     "plus infinity on the right, lowest -4.57 at x -0.21, highest 4.57 at x 0.21, "
     "no points from x -0.18 to 0.18"},
    // Outside its domain left of 0: where it starts is not a gap.
    {"domain", "ln(x)", 1.0, "1 cm", ": from x 0.03 to 7.21, rises, lowest -3.46 at x 0.03, "
     "highest 1.97 at x 7.21, crosses the x axis at 1"},
    {"above_the_plot", "x^2+5", 1.0, "1 cm", ": not visible"},
    {"no_value_anywhere", "sqrt(x)", 1.0, "1 cm", ": not visible"},
    {"level", "1", 2.0, "2 cm", ": from x -3.62 to 3.6, level at 1"},
    // The first three places, then how many more; troughs and crests that sound alike are
    // each a place of the lowest and the highest.
    {"many_zeros", "sin(4*x)", 1.0, "1 cm",
     ": from x -7.25 to 7.21, repeats every 1.57, "
     "lowest -0.99 at x -6.68, -5.09, -3.53 and 6 more, "
     "highest 0.99 at x -5.87, -4.31, -2.75 and 6 more, "
     "crosses the x axis at -7.06, -6.28, -5.5 and 16 more"},
    // Two troughs of equal sound, each named at its own lowest dot.
    {"tied_troughs", "sinx", 1.0, "1 cm",
     ": from x -7.25 to 7.21, repeats every 6.28, lowest -0.99 at x -1.56 and 4.71, highest 0.99 "
     "at x -4.71 and "
     "1.56, crosses the x axis at -6.28, -3.15, 0 and 2 more"},
};

std::ostream& operator<<(std::ostream& out, const GraphCase& c) { return out << c.name; }

class GraphSummaryTest : public ::testing::TestWithParam<GraphCase> {
 protected:
  void SetUp() override { ResetFormulaListState(); }
  void TearDown() override {
    ResetFormulaListState();
    ForgetTraces();
  }
};

TEST_P(GraphSummaryTest, SaysWhatThePaintDrew) {
  const GraphCase& c = GetParam();
  std::strcpy(g_formulas[0], c.formula);
  g_lastFormula = 0;
  g_plotEnabled = 1;
  g_scaleX = c.scaleX;
  std::strcpy(g_scaleTextX, c.scaleTextX);
  g_scaleY = 1.0;
  std::strcpy(g_scaleTextY, "1 cm");
  CMemoryDC dc(525, 419);
  PaintPlot(dc, CRect{0, 0, 525, 419});
  EXPECT_EQ(DescribePlot(), std::string("F(x)=") + c.formula + c.expected +
                                ". Mashtab X " + std::string(c.scaleTextX) +
                                ", Mashtab Y 1 cm");
}

INSTANTIATE_TEST_SUITE_P(Graphs, GraphSummaryTest, ::testing::ValuesIn(kGraphCases));

// The shape of each graph, as the paint's dots show it, at two scale pairs (1 cm by 1 cm, and
// 2 cm by 0.5 cm: half the x range, twice the y range). Worked out from the formulas and the
// columns: x = column / (32 * scale X), dots strictly inside rows 61 to 378 (values up to 4.65
// and down to -5.28 at 1 cm, twice those at 0.5 cm).
// - x^3-x turns at +-1/sqrt(3) = 0.577: at 1 cm between columns 0.5625 and 0.59375, the dot at
//   0.5625 the more extreme (0.3845 against 0.3844); at 2 cm the column 0.578125.
// - x^2 and x+2 meet where x^2 = x+2, at -1 and 2, both on columns; x+2 is a straight line.
// - sinx shows 2.3 periods at 1 cm (it repeats; its turns are its tied lowest and highest),
//   1.15 at 2 cm (it does not: each turn is said, the only lowest and highest with it).
// - 1/x leaves the plot on both sides of its gap and has no value at 0: falls toward minus
//   infinity on the left, comes from plus infinity on the right.
// - tg(x) changes sign across each pole (halfway between two columns: -4.70 for -4.71 at 1 cm)
//   and repeats every pi (its crossings 3.14 apart, 4.6 periods seen at 1 cm, 2.3 at 2 cm); of
//   a repeating graph one period's places are said.
// - sin(x)+x/10 turns where cos x = -0.1 (x = -4.61, -1.67, 1.67, 4.61) and does not repeat:
//   each period lies 0.63 higher.
// - sgnx is level at -1, 0 at x 0 and level at 1: a jump; ln(x) and 2^x only rise; |x| turns at
//   its corner; pi is level; sqrt(x-100) has no value in sight.
// - x^2 and x^2+0.001 share pixels but never meet: their difference is -0.001 on every column.
struct ShapeCase {
  const char* name;
  std::vector<const char*> formulas;
  const char* atOneByOne;  // what is said of the graphs, before ". Mashtab X ..."
  const char* atTwoByHalf;
};

const ShapeCase kShapeCases[] = {
    {"cubic", {"x^3-x"},
     "F(x)=x^3-x: from x -1.9 to 1.84, rises to a high of 0.38 at x -0.56, falls to a low of"
     " -0.38 at x 0.56, then rises, lowest -5.02 at x -1.9, highest 4.42 at x 1.84, crosses "
     "the x axis at -1, 0 and 1",
     "F(x)=x^3-x: from x -2.34 to 2.25, rises to a high of 0.38 at x -0.57, falls to a low "
     "of -0.38 at x 0.57, then rises, lowest -10.53 at x -2.34, highest 9.14 at x 2.25, "
     "crosses the x axis at -1, 0 and 1"},
    {"parabola_and_line", {"x^2", "x+2"},
     "F(x)=x^2: from x -2.15 to 2.15, falls to a low of 0 at x 0, the lowest, then rises, "
     "highest 4.64 at both ends, crosses the x axis at 0; F(x)=x+2: from x -7.25 to 2.62, a "
     "straight line rising 1 for each unit, lowest -5.25 at x -7.25, highest 4.62 at x 2.62,"
     " crosses the x axis at -2; F(x)=x^2 and F(x)=x+2 meet at x -1 and 2",
     "F(x)=x^2: from x -3.04 to 3.04, falls to a low of 0 at x 0, the lowest, then rises, "
     "highest 9.28 at both ends, crosses the x axis at 0; F(x)=x+2: from x -3.62 to 3.6, a "
     "straight line rising 1 for each unit, lowest -1.62 at x -3.62, highest 5.6 at x 3.6, "
     "crosses the x axis at -2; F(x)=x^2 and F(x)=x+2 meet at x -1 and 2"},
    {"sine", {"sinx"},
     "F(x)=sinx: from x -7.25 to 7.21, repeats every 6.28, lowest -0.99 at x -1.56 and 4.71,"
     " highest 0.99 at x -4.71 and 1.56, crosses the x axis at -6.28, -3.15, 0 and 2 more",
     "F(x)=sinx: from x -3.62 to 3.6, falls to a low of -0.99 at x -1.57, the lowest, rises "
     "to a high of 0.99 at x 1.57, the highest, then falls, crosses the x axis at -3.14, 0 "
     "and 3.14"},
    {"hyperbola", {"1/x"},
     "F(x)=1/x: from x -7.25 to 7.21, falls toward minus infinity as x nears 0 from the "
     "left, comes from plus infinity on the right, lowest -4.57 at x -0.21, highest 4.57 at "
     "x 0.21, no points from x -0.18 to 0.18",
     "F(x)=1/x: from x -3.62 to 3.6, falls toward minus infinity as x nears 0 from the left,"
     " comes from plus infinity on the right, lowest -9.14 at x -0.1, highest 9.14 at x 0.1,"
     " no points from x -0.09 to 0.09"},
    {"tangent", {"tg(x)"},
     "F(x)=tg(x): from x -7.25 to 7.21, repeats every 3.14, rises toward plus infinity as x "
     "nears -4.7 from the left, comes from minus infinity on the right, lowest -5.09 at x "
     "4.9, highest 4.63 at x 4.5, crosses the x axis at -6.28, -3.15, 0 and 2 more, no "
     "points from x -4.9 to -4.53, from x -1.78 to -1.4, from x 1.37 to 1.75 and 1 more",
     "F(x)=tg(x): from x -3.62 to 3.6, repeats every 3.14, rises toward plus infinity as x "
     "nears -1.57 from the left, comes from minus infinity on the right, lowest -9.86 at x "
     "1.67, highest 8.52 at x -1.68, crosses the x axis at -3.14, 0 and 3.14, no points from"
     " x -1.67 to -1.48 and from x 1.46 to 1.65"},
    {"quarter_line", {"x/4"},
     "F(x)=x/4: from x -7.25 to 7.21, a straight line rising 0.25 for each unit, lowest "
     "-1.81 at x -7.25, highest 1.8 at x 7.21, crosses the x axis at 0",
     "F(x)=x/4: from x -3.62 to 3.6, a straight line rising 0.25 for each unit, lowest -0.9 "
     "at x -3.62, highest 0.9 at x 3.6, crosses the x axis at 0"},
    {"pi", {"pi"},
     "F(x)=pi: from x -7.25 to 7.21, level at 3.14",
     "F(x)=pi: from x -3.62 to 3.6, level at 3.14"},
    {"sign", {"sgnx"},
     "F(x)=sgnx: from x -7.25 to 7.21, level at -1, jumps at x 0 to 1, crosses the x axis at"
     " 0",
     "F(x)=sgnx: from x -3.62 to 3.6, level at -1, jumps at x 0 to 1, crosses the x axis at "
     "0"},
    {"corner", {"|x|"},
     "F(x)=|x|: from x -4.62 to 4.62, falls to a low of 0 at x 0, the lowest, then rises, "
     "highest 4.62 at both ends, crosses the x axis at 0",
     "F(x)=|x|: from x -3.62 to 3.6, falls to a low of 0 at x 0, the lowest, then rises, "
     "highest 3.62 at x -3.62, crosses the x axis at 0"},
    {"sine_plus_line", {"sin(x)+x/10"},
     "F(x)=sin(x)+x/10: from x -7.25 to 7.21, rises to a high of 0.53 at x -4.62, falls to a"
     " low of -1.16 at x -1.65 and 2 more, lowest -1.54 at x -7.25, highest 1.52 at x 7.21, "
     "crosses the x axis at -5.68, -3.5, 0 and 2 more",
     "F(x)=sin(x)+x/10: from x -3.62 to 3.6, falls to a low of -1.16 at x -1.67, the lowest,"
     " rises to a high of 1.16 at x 1.67, the highest, then falls, crosses the x axis at "
     "-3.5, 0 and 3.5"},
    {"log", {"ln(x)"},
     "F(x)=ln(x): from x 0.03 to 7.21, rises, lowest -3.46 at x 0.03, highest 1.97 at x "
     "7.21, crosses the x axis at 1",
     "F(x)=ln(x): from x 0.01 to 3.6, rises, lowest -4.15 at x 0.01, highest 1.28 at x 3.6, "
     "crosses the x axis at 1"},
    {"exponential", {"2^x"},
     "F(x)=2^x: from x -7.25 to 2.21, rises, lowest 0 at x -7.25, highest 4.65 at x 2.21",
     "F(x)=2^x: from x -3.62 to 3.21, rises, lowest 0.08 at x -3.62, highest 9.3 at x 3.21"},
    {"no_dot", {"sqrt(x-100)"},
     "F(x)=sqrt(x-100): not visible",
     "F(x)=sqrt(x-100): not visible"},
    {"parabola_and_parabola_up", {"x^2", "x^2+0.001"},
     "F(x)=x^2: from x -2.15 to 2.15, falls to a low of 0 at x 0, the lowest, then rises, "
     "highest 4.64 at both ends, crosses the x axis at 0; F(x)=x^2+0.001: from x -2.15 to "
     "2.15, falls to a low of 0 at x 0, the lowest, then rises, highest 4.65 at both ends",
     "F(x)=x^2: from x -3.04 to 3.04, falls to a low of 0 at x 0, the lowest, then rises, "
     "highest 9.28 at both ends, crosses the x axis at 0; F(x)=x^2+0.001: from x -3.04 to "
     "3.04, falls to a low of 0 at x 0, the lowest, then rises, highest 9.28 at both ends"},
};

std::ostream& operator<<(std::ostream& out, const ShapeCase& c) { return out << c.name; }

class GraphShapeWordsTest : public ::testing::TestWithParam<ShapeCase> {
 protected:
  void TearDown() override {
    ResetFormulaListState();
    ForgetTraces();
  }
  std::string Said(double scaleX, const char* textX, double scaleY, const char* textY) {
    ResetFormulaListState();
    const ShapeCase& c = GetParam();
    for (std::size_t i = 0; i < c.formulas.size(); ++i) std::strcpy(g_formulas[i], c.formulas[i]);
    g_lastFormula = static_cast<int>(c.formulas.size()) - 1;
    g_plotEnabled = 1;
    g_scaleX = scaleX;
    g_scaleY = scaleY;
    std::strcpy(g_scaleTextX, textX);
    std::strcpy(g_scaleTextY, textY);
    CMemoryDC dc(525, 419);
    PaintPlot(dc, CRect{0, 0, 525, 419});
    return DescribePlot();
  }
};

TEST_P(GraphShapeWordsTest, SaysTheShapeTheDotsShow) {
  const ShapeCase& c = GetParam();
  EXPECT_EQ(Said(1.0, "1 cm", 1.0, "1 cm"),
            std::string(c.atOneByOne) + ". Mashtab X 1 cm, Mashtab Y 1 cm");
  EXPECT_EQ(Said(2.0, "2 cm", 0.5, "0.5 "),  // the list's "0.5 cm", as stored
            std::string(c.atTwoByHalf) + ". Mashtab X 2 cm, Mashtab Y 0.5 cm");
}

INSTANTIATE_TEST_SUITE_P(Shapes, GraphShapeWordsTest, ::testing::ValuesIn(kShapeCases));

// The walk's place keys stop where the shape is, and say what it is: a turn, another graph met,
// the y axis.
TEST(PlaceWords, TheShapesStopsSayWhatTheyAre) {
  ResetFormulaListState();
  std::strcpy(g_formulas[0], "x^3-x");
  std::strcpy(g_formulas[1], "x+2");
  std::strcpy(g_formulas[2], "x^2");
  g_lastFormula = 2;
  g_plotEnabled = 1;
  CMemoryDC dc(525, 419);
  PaintPlot(dc, CRect{0, 0, 525, 419});
  // x^3-x at 1 cm: its ends (171, 291), its crossings (200, 232, 264), its high at column
  // 232 - 18 (x -0.5625) and its low at 232 + 18; it meets x^2 where x^3 - x = x^2, at 0 and
  // (1 -+ sqrt 5) / 2 = -0.62, 1.62 (columns 212, 284), and x+2 where x^3 - 2x - 2 = 0, at 1.77
  // (column 289, value 3.77, in sight).
  const std::vector<int> stops = StopsOf(TraceOf(0));
  EXPECT_EQ(stops, (std::vector<int>{171, 200, 212, 214, 232, 250, 264, 284, 289, 291}));
  WalkPosition at;
  at.column = 214;
  EXPECT_EQ(StepWords(at, true), "x -0.56, F(x)=x^3-x 0.38, a high");
  at.column = 250;
  EXPECT_EQ(StepWords(at, true), "x 0.56, F(x)=x^3-x -0.38, a low");
  at.column = 232;
  EXPECT_EQ(StepWords(at, true),
            "x 0, F(x)=x^3-x 0, crosses the x axis, meets the y axis, meets F(x)=x^2");
  // x^2 meets x+2 at x -1 (column 200) and 2 (column 296).
  at.graph = 2;
  at.column = 296;
  EXPECT_EQ(StepWords(at, true), "x 2, F(x)=x^2 4, meets F(x)=x+2");
  at.column = 232;
  EXPECT_EQ(StepWords(at, true),
            "x 0, F(x)=x^2 0, a low, lowest, crosses the x axis, meets the y axis, "
            "meets F(x)=x^3-x");
  ResetFormulaListState();
  ForgetTraces();
}

// Each formula of a list is said with its own graph, and "Reset" leaves nothing to describe.
TEST(PlotDescription, EachFormulaWithItsGraphUntilReset) {
  ResetFormulaListState();
  std::strcpy(g_formulas[0], "x^2+5");
  std::strcpy(g_formulas[1], "0");
  g_lastFormula = 1;
  g_plotEnabled = 1;
  CMemoryDC dc(525, 419);
  PaintPlot(dc, CRect{0, 0, 525, 419});
  EXPECT_EQ(DescribePlot(),
            "F(x)=x^2+5: not visible; F(x)=0: from x -7.25 to 7.21, level at 0. "
            "Mashtab X 1 cm, Mashtab Y 1 cm");
  g_plotEnabled = 0;
  PaintPlot(dc, CRect{0, 0, 525, 419});
  EXPECT_EQ(DescribePlot(), "Mashtab X 1 cm, Mashtab Y 1 cm");
  ResetFormulaListState();
  ForgetTraces();
}

}  // namespace
