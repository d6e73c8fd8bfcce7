#include "app/spoken_words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "formulas/formula_list.h"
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

// What is said of each graph, as the latest paint drew it on the designed client (525 x 419,
// origin (262, 209)): dots in rows 61 to 378, so at 1 cm per unit values from -5.28 to 4.65
// are seen, at x = column / 32 from -7.25 to 7.21; at 2 cm by 0.5 cm half the x range and
// twice the y range. Each fact of plot/graph_summary.h is worded here once (the facts
// themselves are tested in tests/plot/graph_summary_test.cpp).
struct GraphCase {
  const char* name;
  const char* formula;
  double scaleX;
  double scaleY;
  const char* expected;  // what is said of the graph, after "F(x)=...: "
};

const GraphCase kGraphCases[] = {
    // Symmetry first; the extent when it does not span the width; a touch, not a crossing.
    {"touch", "x^2", 1, 1,
     "symmetric about the y axis, from x -2.15 to 2.15, touches the x axis at 0"},
    // Mirrored turns of one value said once; its crest at 0 is said by its touch.
    {"mirrored_lows", "x^4-2*x^2", 1, 1,
     "symmetric about the y axis, from x -1.81 to 1.81, lows of -1 at x -1 and 1, crosses the x "
     "axis at -1.4 and 1.4, touches the x axis at 0"},
    {"levels_both", "e^(-x^2)", 1, 1,
     "symmetric about the y axis, levels off at 0 on both sides, a high of 1 at x 0"},
    {"levels_two", "th(x)", 1, 1,
     "symmetric about the origin, levels off at 1 on the right and -1 on the left, crosses the x "
     "axis at 0"},
    // Values above the plot, not missing ones, round its pole.
    {"pole_both_plus", "1/x^2", 1, 1,
     "symmetric about the y axis, toward plus infinity on both sides of x 0, above the plot from "
     "x -0.43 to 0.43"},
    {"pole_minus_plus", "1/x", 1, 1,
     "symmetric about the origin, falls, toward minus infinity left of x 0 and plus infinity "
     "right of it"},
    // Only rises: its ends said once.
    {"rises", "ln(x)", 1, 1,
     "rises from -3.46 at x 0.03 to 1.97 at x 7.21, crosses the x axis at 1"},
    {"line_with_hole", "(x^2-1)/(x-1)", 1, 1,
     "a straight line rising 1 for each unit, from x -6.31 to 3.65, crosses the x axis at -1, "
     "meets the y axis at 1, no point at x 1 (the line passes 2 there)"},
    {"falling_line", "3-x/2", 1, 1,
     "a straight line falling 0.5 for each unit, from x -3.28 to 7.21, crosses the x axis at 6, "
     "meets the y axis at 3"},
    // One period from x 0 tells the rest.
    {"repeats", "sinx", 1, 1,
     "symmetric about the origin, repeats every 6.28, a high of 0.99 at x 1.56, a low of -0.99 at "
     "x 4.71, crosses the x axis at 0 and 3.15"},
    {"turn_by_turn", "sinx", 2, 0.5,
     "symmetric about the origin, a low of -0.99 at x -1.57, a high of 0.99 at x 1.57, crosses "
     "the x axis at -3.14, 0 and 3.14"},
    {"pole_each_period", "tgx", 1, 1,
     "symmetric about the origin, repeats every 3.14, rises, toward plus infinity left of x 1.57 "
     "and minus infinity right of it, crosses the x axis at 0"},
    // Its crest (5) leaves the plot each period: said as such, not as a high.
    {"above_each_period", "5*sin(x)", 1, 1,
     "symmetric about the origin, repeats every 6.28, a low of -4.99 at x 4.71, crosses the x "
     "axis at 0 and 3.15, above the plot from x 1.21 to 1.93"},
    {"steps", "sgnx", 1, 1,
     "symmetric about the origin, level at -1, jumps at x 0 to 1, crosses the x axis at 0"},
    // Many turns and crossings: their counts and where they lie.
    {"counted", "sin(x)+x/10", 1, 1,
     "symmetric about the origin, turns 4 times from x -4.62 to 4.62, crosses the x axis 5 times "
     "from x -5.68 to 5.68"},
    {"no_value_at_0", "sin(x)/x", 1, 1,
     "symmetric about the y axis, lows of -0.21 at x -4.5 and 4.5, crosses the x axis 4 times "
     "from x -6.28 to 6.28, no point at x 0"},
    // Within 40 words only when every list is counted.
    {"terse", "x*sinx", 0.5, 0.5,
     "symmetric about the y axis, turns 6 times from x -8 to 8, crosses the x axis 8 times from x "
     "-12.56 to 12.56, touches the x axis at 0"},
    {"on_the_axis", "|x-1|+|x+1|-2", 1, 1,
     "symmetric about the y axis, from x -3.31 to 3.31, on the x axis from x -1 to 1"},
    {"level", "pi", 1, 1, "level at 3.14"},
    {"level_noise", "sin(x)^2+cos(x)^2", 1, 1, "level at 1"},
    {"above_the_plot", "x^2+5", 1, 1, "above the plot"},
    {"no_value_anywhere", "sqrt(x)", 1, 1, "not visible"},
};

std::ostream& operator<<(std::ostream& out, const GraphCase& c) { return out << c.name; }

class GraphWordsTest : public ::testing::TestWithParam<GraphCase> {
 protected:
  void TearDown() override {
    ResetFormulaListState();
    ForgetTraces();
  }
};

// Paints the formulas at the scales (1 cm on the y list when scaleY is 1).
std::string Painted(std::vector<const char*> formulas, double scaleX, double scaleY) {
  ResetFormulaListState();
  for (std::size_t i = 0; i < formulas.size(); ++i) std::strcpy(g_formulas[i], formulas[i]);
  g_lastFormula = static_cast<int>(formulas.size()) - 1;
  g_plotEnabled = 1;
  g_scaleX = scaleX;
  g_scaleY = scaleY;
  std::strcpy(g_scaleTextX, "");
  std::strcpy(g_scaleTextY, "");
  CMemoryDC dc(525, 419);
  PaintPlot(dc, CRect{0, 0, 525, 419});
  const std::string said = DescribePlot();
  return said.substr(0, said.find(". Mashtab"));
}

TEST_P(GraphWordsTest, SaysWhatThePaintDrew) {
  const GraphCase& c = GetParam();
  EXPECT_EQ(Painted({c.formula}, c.scaleX, c.scaleY),
            std::string("F(x)=") + c.formula + ": " + c.expected);
}

INSTANTIATE_TEST_SUITE_P(Graphs, GraphWordsTest, ::testing::ValuesIn(kGraphCases));

int WordCount(const std::string& words) {
  int count = 0;
  bool inWord = false;
  for (char c : words) {
    if (c == ' ') {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      ++count;
    }
  }
  return count;
}

// The summary of any graph takes at most 40 words (its formula not counted), the README's
// examples and the documents' common ones at most 30, at scale pairs of the lists' ends and
// middle.
TEST(GraphWords, ShortAtEveryScale) {
  const char* const any[] = {"x^2", "x^4-2*x^2", "|sinx|", "e^(-x^2)", "1/x^2", "1/x", "th(x)",
                             "ln(x)", "x/4", "(x^2-1)/(x-1)", "(x-1)^2", "x^3+x^2", "sinx",
                             "cosx", "tgx", "sgnx", "3-x/2", "x^3-x", "x*sinx", "sin(10*x)",
                             "sin(x)/x", "x*sin(1/x)", "tg(x)*x", "|x|-2"};
  const double scales[][2] = {{1, 1}, {0.5, 0.5}, {7, 4}, {2, 0.5}, {0.5, 7}};
  for (const auto& scale : scales) {
    for (const char* formula : any) {
      const std::string said = Painted({formula}, scale[0], scale[1]);
      SCOPED_TRACE(said);
      EXPECT_LE(WordCount(said) - 1, 40);  // "F(x)=...:" is one word
    }
    for (const char* formula : {"x^2", "sinx", "1/x", "x/4", "sgnx", "ln(x)", "1/x^2"}) {
      const std::string said = Painted({formula}, scale[0], scale[1]);
      SCOPED_TRACE(said);
      EXPECT_LE(WordCount(said) - 1, 30);
    }
  }
  ResetFormulaListState();
  ForgetTraces();
}

// The full description says what the summary leaves out: every turn of a repeating graph, its
// real lowest and highest, every crossing.
TEST(GraphWords, TheFullDescriptionSaysEverything) {
  Painted({"sinx"}, 1, 1);
  EXPECT_EQ(FullDescriptionWords(0),
            "F(x)=sinx: symmetric about the origin, repeats every 6.28, a high of 0.99 at x -4.71, "
            "a low of -0.99 at x -1.56, a high of 0.99 at x 1.56, a low of -0.99 at x 4.71, lowest "
            "-0.99 at x -1.56 and 4.71, highest 0.99 at x -4.71 and 1.56, crosses the x axis at "
            "-6.28, -3.15, 0, 3.15 and 6.28, meets the y axis at 0");
  EXPECT_EQ(FullDescriptionWords(1), "no graph");
  ResetFormulaListState();
  ForgetTraces();
}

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
  const auto said = [&at] { return PlaceStepWords(at, WalkPlacesOf(TraceOf(at.graph)), false); };
  at.column = 214;
  EXPECT_EQ(said(), "x -0.56, 0.38, a high");
  at.column = 250;
  EXPECT_EQ(said(), "x 0.56, -0.38, a low");
  at.column = 232;
  EXPECT_EQ(said(), "x 0, 0, crosses the x axis, meets the y axis, meets F(x)=x^2");
  EXPECT_EQ(PlaceStepWords(at, WalkPlacesOf(TraceOf(0)), true),
            "x 0, F(x)=x^3-x 0, crosses the x axis, meets the y axis, meets F(x)=x^2");
  // x^2 meets x+2 at x -1 (column 200) and 2 (column 296); it touches the x axis at 0.
  at.graph = 2;
  at.column = 296;
  EXPECT_EQ(said(), "x 2, 4, meets F(x)=x+2");
  at.column = 232;
  EXPECT_EQ(said(),
            "x 0, 0, a low, lowest, touches the x axis, meets the y axis, meets F(x)=x^3-x");
  // Its ends leave the plot: first and last point, but neither lowest nor highest.
  at.column = 163;
  EXPECT_EQ(said(), "x -2.15, 4.64, first point");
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
            "F(x)=x^2+5: above the plot; F(x)=0: level at 0. Mashtab X 1 cm, Mashtab Y 1 cm");
  g_plotEnabled = 0;
  PaintPlot(dc, CRect{0, 0, 525, 419});
  EXPECT_EQ(DescribePlot(), "Mashtab X 1 cm, Mashtab Y 1 cm");
  ResetFormulaListState();
  ForgetTraces();
}

}  // namespace
