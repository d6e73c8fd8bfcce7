#include "app/plot_description.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "formulas/formula_list.h"
#include "plot/graph_trace.h"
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
     ": from x -5.28 to 4.62, lowest -5.28 at x -5.28, highest 4.62 at x 4.62, "
     "crosses the x axis at 0"},
    // Its two ends are equally high; touching the axis counts as meeting it.
    {"parabola", "x^2", 1.0, "1 cm",
     ": from x -2.15 to 2.15, lowest 0 at x 0, highest 4.64 at both ends, crosses the x axis at 0"},
    // No value at 0 and too high near it: one gap, and no sign change across it is a crossing.
    {"gap", "1/x", 1.0, "1 cm",
     ": from x -7.25 to 7.21, lowest -4.57 at x -0.21, highest 4.57 at x 0.21, "
     "no points from x -0.18 to 0.18"},
    // Outside its domain left of 0: where it starts is not a gap.
    {"domain", "ln(x)", 1.0, "1 cm", ": from x 0.03 to 7.21, lowest -3.46 at x 0.03, "
     "highest 1.97 at x 7.21, crosses the x axis at 1"},
    {"above_the_plot", "x^2+5", 1.0, "1 cm", ": not visible"},
    {"no_value_anywhere", "sqrt(x)", 1.0, "1 cm", ": not visible"},
    {"level", "1", 2.0, "2 cm", ": from x -3.62 to 3.6, level at 1"},
    // The first three places, then how many more; troughs and crests that sound alike are
    // each a place of the lowest and the highest.
    {"many_zeros", "sin(4*x)", 1.0, "1 cm",
     ": from x -7.25 to 7.21, lowest -0.99 at x -6.68, -5.09, -3.53 and 6 more, "
     "highest 0.99 at x -5.87, -4.31, -2.75 and 6 more, "
     "crosses the x axis at -7.06, -6.28, -5.5 and 16 more"},
    // Two troughs of equal sound, each named at its own lowest dot.
    {"tied_troughs", "sinx", 1.0, "1 cm",
     ": from x -7.25 to 7.21, lowest -0.99 at x -1.56 and 4.71, highest 0.99 at x -4.71 and "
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
